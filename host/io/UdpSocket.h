#pragma once
// UdpSocket: one datagram exchange with a server, for small request/answer protocols (the network
// clock).
//
//   host::UdpSocket socket;
//   if (socket.Open("time.example.org", 123) && socket.Send(request))
//     if (auto n = socket.Receive(buffer, 3000)) ...
//
// Open resolves the host name and takes the last IPv4 address of the answer (a numeric address is
// taken as it is). Every call gives nothing (false or none) on failure and logs nothing; the caller
// says what failed. Calls block: Receive waits at most its time-out. The socket closes with the
// object or by Close.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Resolves and connects to host:port; false when the name does not resolve or no socket opens.
  bool Open(const std::string& host, int port);
  // Sends one datagram; false when it could not be sent whole.
  bool Send(std::span<const std::uint8_t> data);
  // Receives one datagram into `buffer` (a longer one is cut to it); its length, or none after
  // `timeoutMs` milliseconds or on an error.
  std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, int timeoutMs);
  void Close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace host
