// Documents' URIs and the files they name.
#include "lsp/document_uri.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tuk::lsp {
namespace {

TEST(DocumentUri, NamesAFileOnlyForAFileUri) {
  const struct {
    std::string_view uri;
    std::string path;  // "" for none
  } cases[] = {
      {"file:///etc/app.tuk", "/etc/app.tuk"},
      {"file://localhost/etc/app.tuk", "/etc/app.tuk"},
      {"file:///my%20dir/%C3%A9.tuk", "/my dir/é.tuk"},
      {"file:///a%2", "/a%2"},    // an escape cut short stays as written
      {"file:///a%zz", "/a%zz"},  // as does one that is no escape
      {"file:///a.tuk?x#y", "/a.tuk"},
      {"untitled:Untitled-1", ""},
      {"file://host/a.tuk", ""},
      {"file:", ""},
      {"file:///a%00b", ""},  // a NUL would cut the path short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    const auto path = pathOfUri(c.uri);
    if (c.path.empty()) {
      EXPECT_FALSE(path);
    } else {
      ASSERT_TRUE(path);
      EXPECT_EQ(path->string(), c.path);
    }
  }
}

TEST(DocumentUri, WritesAUriThatReadsBackAsThePath) {
  for (const std::string path : {"/etc/app.tuk", "/my dir/é#1%.tuk", "/a/b_c-d.e~f"}) {
    SCOPED_TRACE(path);
    const std::string uri = uriOfPath(path);
    EXPECT_EQ(uri.find(' '), std::string::npos);
    EXPECT_EQ(pathOfUri(uri)->string(), path);
  }
  EXPECT_EQ(uriOfPath("/my dir/é.tuk"), "file:///my%20dir/%C3%A9.tuk");
}

}  // namespace
}  // namespace tuk::lsp
