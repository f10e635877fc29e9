#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tuk/decode.hpp"

// The structs of the decoding example (examples/decode.cpp), which read examples/service.tuk,
// as an application declares them, for the tests that write them back.
namespace tuk::test {

struct Database {
  std::string url;
  int pool_size = 10;
  std::vector<std::chrono::seconds> retry;
  friend bool operator==(const Database&, const Database&) = default;
};
TUK_FIELDS(Database, (url, tuk::required), pool_size, retry)

struct Service {
  std::uint16_t port = 80;
  int replicas = 1;
  std::chrono::milliseconds timeout{1000};
  bool debug = false;
  std::optional<std::string> owner;
  std::map<std::string, std::string> tls;
  Database database;
  std::map<std::string, std::map<std::string, double>> allow;
  friend bool operator==(const Service&, const Service&) = default;
};
TUK_FIELDS(Service, (port, tuk::required), replicas, timeout, debug, owner, tls, database, allow)

struct Config {
  std::map<std::string, Service> service;
  std::string banner;
  friend bool operator==(const Config&, const Config&) = default;
};
TUK_FIELDS(Config, service, banner)

}  // namespace tuk::test
