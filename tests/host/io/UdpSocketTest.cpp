#include "host/io/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A peer on 127.0.0.1 that the test drives by hand.
struct Peer {
  Peer() {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~Peer() { ::close(fd); }
  // Receives one datagram and answers it with `reply`; gives what came.
  std::vector<std::uint8_t> Answer(const std::vector<std::uint8_t>& reply) {
    std::array<std::uint8_t, 256> buffer{};
    sockaddr_in from{};
    socklen_t n = sizeof from;
    const ssize_t got = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
    if (!reply.empty()) ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), n);
    return {buffer.begin(), buffer.begin() + (got > 0 ? got : 0)};
  }
  int fd = -1;
  int port = 0;
};

TEST(UdpSocket, OneExchangeCutToTheBufferOrNoneAfterTheTimeOut) {
  Peer peer;
  host::UdpSocket socket;
  ASSERT_TRUE(socket.Open("127.0.0.1", peer.port));
  const std::vector<std::uint8_t> request = {1, 2, 3};
  ASSERT_TRUE(socket.Send(request));
  EXPECT_EQ(peer.Answer({9, 8, 7, 6, 5}), request);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(socket.Receive(buffer, 1000), 4u);  // a longer datagram is cut to the buffer
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{9, 8, 7, 6}));

  ASSERT_TRUE(socket.Send(request));
  peer.Answer({});  // silent
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(socket.Receive(buffer, 150));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
  socket.Close();
  EXPECT_FALSE(socket.isOpen());
  EXPECT_FALSE(socket.Send(request));
  EXPECT_FALSE(socket.Receive(buffer, 0));
}

TEST(UdpSocket, RefusesWhatIsNoAddress) {
  host::UdpSocket socket;
  EXPECT_FALSE(socket.Open("", 123));
  EXPECT_FALSE(socket.Open("127.0.0.1", 0));
  EXPECT_FALSE(socket.Open("127.0.0.1", 65536));
  EXPECT_FALSE(socket.isOpen());
}

}  // namespace
