// The template registry's prefix query: exactly the paths that start with the prefix, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/testing/Driver.h"

namespace {

TEST(TemplatesTest, APrefixFindsItsPathsOnlyInOrder) {
  host::testing::Driver driver;
  for (const char* path : {"pfx-test_b", "pfx-test", "pfx-tesu", "pfx-test_a", "pfx-tes", "Pfx-test_c"})
    host::Templates::Register(path, [](host::GameObject&) {});
  std::vector<std::string> found;
  for (const host::Template* t : host::Templates::WithPrefix("pfx-test_")) found.push_back(t->path());
  EXPECT_EQ(found, (std::vector<std::string>{"pfx-test_a", "pfx-test_b"}));
  EXPECT_TRUE(host::Templates::WithPrefix("pfx-none").empty());
}

}  // namespace
