// The server with schemas on disk: diagnostics by a document's schema, schemas that change, and
// completion, hover and definition through the protocol.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "lsp/document_uri.hpp"
#include "service_schema.hpp"
#include "session.hpp"

namespace tuk::lsp {
namespace {

using namespace fixture;

// A folder of its own for each test, removed after it.
class SchemaServer : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("tuk-lsp-" + std::string(info->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    write("svc.schema.tuk", kServiceSchema);
    session_.initialize({{"textDocument",
                          {{"publishDiagnostics", {{"relatedInformation", true}}},
                           {"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(std::string_view name, std::string_view text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string uri(std::string_view name) { return uriOfPath(dir_ / name); }

  // The diagnostics published for uri by the messages sent since the last take.
  json diagnostics(std::string_view forUri) {
    session_.server().flush();
    json found;
    for (const json& m : session_.take())
      if (m["method"] == "textDocument/publishDiagnostics" && m["params"]["uri"] == forUri)
        found = m["params"]["diagnostics"];
    return found;
  }

  std::filesystem::path dir_;
  Session session_;
};

constexpr std::string_view kApp =
    "#:schema svc.schema.tuk\nname = \"h\"\nservice \"web\" { port = 70000 }\nold = 1\n";

TEST_F(SchemaServer, PublishesTheProblemsOfTheDocumentsSchema) {
  session_.openAt(uri("app.tuk"), kApp);
  const json d = diagnostics(uri("app.tuk"));
  ASSERT_EQ(d.size(), 2u) << d.dump(2);
  // The port: an error on its key, pointing at the field in the schema file.
  EXPECT_EQ(d[0]["severity"], 1);
  EXPECT_EQ(d[0]["range"], range(2, 16, 2, 20));
  EXPECT_TRUE(d[0]["message"].get<std::string>().starts_with("service.web.port: ")) << d[0];
  const json& related = d[0]["relatedInformation"][0]["location"];
  EXPECT_EQ(related["uri"], uri("svc.schema.tuk"));
  EXPECT_EQ(related["range"]["start"]["line"], 44);
  // The deprecated key: a warning with the schema's text.
  EXPECT_EQ(d[1]["severity"], 2);
  EXPECT_EQ(d[1]["range"], range(3, 0, 3, 3));
  EXPECT_NE(d[1]["message"].get<std::string>().find("use mode"), std::string::npos) << d[1];
}

// A document with no directive takes its schema from the project file above it; one that no
// rule matches, and one with no file, use none.
TEST_F(SchemaServer, FindsTheSchemaThroughTheProjectFile) {
  write("tuk-schemas.tuk",
        "rule {\n  files = [\"config/*.tuk\"]\n  schema = \"svc.schema.tuk\"\n}\n");
  std::filesystem::create_directories(dir_ / "config");
  const std::string text(kApp.substr(kApp.find('\n') + 1));
  session_.openAt(uri("config/app.tuk"), text);
  EXPECT_EQ(diagnostics(uri("config/app.tuk")).size(), 2u);
  session_.openAt(uri("other.tuk"), text);
  EXPECT_EQ(diagnostics(uri("other.tuk")), json::array());
  session_.openAt("untitled:Untitled-1", text);
  EXPECT_EQ(diagnostics("untitled:Untitled-1"), json::array());
}

TEST_F(SchemaServer, SaysWhyASchemaCannotBeUsed) {
  write("broken.schema.tuk", "field \"x\" { type = \"Nope\" }\n");
  const struct {
    std::string_view directive;
    std::string_view named;  // in the message
  } cases[] = {
      {"#:schema missing.schema.tuk\n", "missing.schema.tuk"},
      {"#:schema broken.schema.tuk\n", "broken.schema.tuk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directive);
    session_.openAt(uri("doc.tuk"), std::string(c.directive) + "a = 1\n");
    const json d = diagnostics(uri("doc.tuk"));
    ASSERT_EQ(d.size(), 1u) << d.dump(2);
    EXPECT_EQ(d[0]["range"], range(0, 0, 0, 0));
    EXPECT_NE(d[0]["message"].get<std::string>().find(c.named), std::string::npos) << d[0];
  }
}

TEST_F(SchemaServer, ChecksASchemaDocumentAsASchema) {
  const struct {
    std::string_view text;
    json range;
    std::string_view said;  // in the message
  } cases[] = {
      // Against the schema of schemas; then as a schema, its types resolved.
      {"field \"x\" { }\n", range(0, 6, 0, 9), "type"},
      {"doc = \"d\"\nfield \"x\" { type = \"Nope\" }\n", range(1, 12, 1, 16), "Nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    session_.openAt(uri("bad.schema.tuk"), c.text);
    const json d = diagnostics(uri("bad.schema.tuk"));
    ASSERT_EQ(d.size(), 1u) << d.dump(2);
    EXPECT_EQ(d[0]["range"], c.range);
    EXPECT_NE(d[0]["message"].get<std::string>().find(c.said), std::string::npos) << d[0];
  }
}

// Editing an open schema checks its documents again, before it is saved; once it is closed,
// they follow the file on disk, which is read again when the client says it changed.
TEST_F(SchemaServer, FollowsTheSchemaAsItChanges) {
  session_.openAt(uri("app.tuk"), kApp);
  ASSERT_EQ(diagnostics(uri("app.tuk")).size(), 2u);
  std::string wider(kServiceSchema);
  wider.replace(wider.find("max = 65535"), 11, "max = 99999");
  session_.openAt(uri("svc.schema.tuk"), kServiceSchema);
  session_.changeAt(uri("svc.schema.tuk"), 2, {{{"text", wider}}});
  EXPECT_EQ(diagnostics(uri("app.tuk")).size(), 1u);
  session_.send(
      notice("textDocument/didClose", {{"textDocument", textDocument(uri("svc.schema.tuk"))}}));
  EXPECT_EQ(diagnostics(uri("app.tuk")).size(), 2u);
  write("svc.schema.tuk", wider + "\n");
  session_.send(notice("workspace/didChangeWatchedFiles",
                       {{"changes", {{{"uri", uri("svc.schema.tuk")}, {"type", 2}}}}}));
  EXPECT_EQ(diagnostics(uri("app.tuk")).size(), 1u);
}

TEST_F(SchemaServer, AnswersCompletionHoverAndDefinition) {
  session_.openAt(uri("app.tuk"), kApp);
  const json doc = textDocument(uri("app.tuk"));
  const json completion =
      session_
          .ask("textDocument/completion", {{"textDocument", doc}, {"position", position(2, 18)}})
          .back()["result"];
  ASSERT_EQ(completion["items"].size(), 2u) << completion.dump(2);
  const json& port = completion["items"][0];
  EXPECT_EQ(port["label"], "port");
  EXPECT_EQ(port["insertTextFormat"], 2);
  EXPECT_EQ(port["textEdit"]["range"], range(2, 16, 2, 20));
  EXPECT_EQ(port["documentation"]["kind"], "markdown");

  const json hover =
      session_.ask("textDocument/hover", {{"textDocument", doc}, {"position", position(2, 17)}})
          .back()["result"];
  EXPECT_NE(hover["contents"]["value"].get<std::string>().find("Where it listens."),
            std::string::npos);

  const json definition =
      session_
          .ask("textDocument/definition", {{"textDocument", doc}, {"position", position(2, 17)}})
          .back()["result"];
  EXPECT_EQ(definition["uri"], uri("svc.schema.tuk"));
  EXPECT_EQ(definition["range"]["start"]["line"], 44);
}

}  // namespace
}  // namespace tuk::lsp
