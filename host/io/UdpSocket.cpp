#include "host/io/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open(const std::string& host, int port) {
  Close();
  if (host.empty() || port <= 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  sockaddr_in address{};
  bool any = false;
  for (const addrinfo* a = found; a; a = a->ai_next)
    if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
      std::memcpy(&address, a->ai_addr, sizeof address);
      any = true;  // the last one wins
    }
  freeaddrinfo(found);
  if (!any) return false;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    Close();
    return false;
  }
  return true;
}

bool UdpSocket::Send(std::span<const std::uint8_t> data) {
  if (fd_ < 0) return false;
  ssize_t sent;
  do sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(data.size());
}

std::optional<std::size_t> UdpSocket::Receive(std::span<std::uint8_t> buffer, int timeoutMs) {
  if (fd_ < 0) return std::nullopt;
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do ready = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
  while (ready < 0 && errno == EINTR);
  if (ready <= 0 || !(p.revents & POLLIN)) return std::nullopt;
  ssize_t got;
  do got = ::recv(fd_, buffer.data(), buffer.size(), 0);
  while (got < 0 && errno == EINTR);
  if (got < 0) return std::nullopt;
  return static_cast<std::size_t>(got);
}

void UdpSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace host
