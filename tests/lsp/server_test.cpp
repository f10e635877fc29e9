/*
 * Drives the language server through a Session, which passes it framed messages or raw bytes and
 * collects what it sends back. Apart from the tests of the handshake itself, a session is
 * initialized first, then opens or changes a document, then compares the messages taken. Opening
 * or changing a text only marks it as pending: its diagnostics come at a flush, at a request about
 * the document or at shutdown, and in the last two cases before the answer. That is why many tests
 * look at the last message alone. Ids given by ask count from 1 in each session, so the expected
 * results depend on the order of the calls.
 */
#include "lsp/server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lsp/open_document.hpp"
#include "lsp/outline.hpp"
#include "session.hpp"

namespace tuk::lsp {
namespace {

using namespace fixture;

TEST(Server, GoesThroughItsLifecycle) {
  Session s;
  s.send(request(1, "initialize", {{"processId", nullptr}, {"capabilities", json::object()}}));
  // Compared as a whole, so a capability the server gains or loses must be changed here too. The
  // encoding is UTF-16 because this client offers none, and change 2 means that edits may be sent
  // as ranges.
  const json capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
      {"documentFormattingProvider", true},
      {"documentSymbolProvider", true},
      {"foldingRangeProvider", true},
      {"selectionRangeProvider", true},
      {"hoverProvider", true},
      {"completionProvider", {{"triggerCharacters", {"=", "\"", "["}}}},
      {"definitionProvider", true},
  };
  EXPECT_EQ(s.take(),
            Messages({result(1, {{"capabilities", capabilities},
                                 {"serverInfo", {{"name", "tuk"}, {"version", "0.1.0"}}}})}));
  s.send(notice("initialized"));
  // Ids may be strings as well as numbers. This request must be refused without disturbing the
  // session, which the shutdown after it shows by succeeding.
  s.send(request("again", "initialize", {{"capabilities", json::object()}}));
  s.send(request(2, "shutdown", nullptr));
  s.send(request(3, "textDocument/formatting", {{"textDocument", textDocument()}}));
  const std::vector<json> got = s.take();
  // Four messages went in and three come out: "initialized" is a notification, so it gets no
  // answer. The assertion also guards the indexing below.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["error"]["code"], -32600);  // a second initialize
  EXPECT_EQ(got[1], result(2, nullptr));
  EXPECT_EQ(got[2]["error"]["code"], -32600);  // after shutdown
  // Shutdown alone doesn't end the server; it goes on refusing requests until the exit
  // notification arrives.
  EXPECT_FALSE(s.server().exited());
  s.send(notice("exit"));
  EXPECT_TRUE(s.server().exited());
  // The status is 0 because shutdown came before exit; the next test leaves it out and gets 1.
  EXPECT_EQ(s.server().exitStatus(), 0);
  s.send(request(4, "shutdown"));  // nothing is read after exit
  EXPECT_TRUE(s.take().empty());
}

TEST(Server, WaitsForInitializeAndExitsWithoutShutdownAsAFailure) {
  Session s;
  // A request must have an answer even before initialize, so it gets an error, while a
  // notification that comes too early can only be dropped in silence.
  s.send(request(1, "textDocument/hover",
                 {{"textDocument", textDocument()}, {"position", position(0, 0)}}));
  s.open("a = 1\n");  // dropped: it comes before initialize
  EXPECT_EQ(s.take(),
            Messages({{{"jsonrpc", "2.0"},
                       {"id", 1},
                       {"error", {{"code", -32002}, {"message", "initialize must come first"}}}}}));
  s.initialize();
  // Nothing is pending, so the early open left no document behind that initialize would bring to
  // life.
  EXPECT_FALSE(s.server().wantsFlush());
  // The document isn't open, and the answer is then an empty list of edits rather than an error.
  EXPECT_EQ(s.ask("textDocument/formatting", {{"textDocument", textDocument()}}),
            Messages({result(1, json::array())}));
  s.send(notice("exit"));
  EXPECT_TRUE(s.server().exited());
  EXPECT_EQ(s.server().exitStatus(), 1);
}

// Whatever comes, the server answers what it must and goes on serving: each case ends with a
// request that must still be answered.
TEST(Server, AnswersBrokenInputAndKeepsServing) {
  // Builds an error without its message, since the cases fix the codes and ids but leave the
  // wording free.
  const auto error = [](const json& id, int code) {
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}}}};
  };
  // The line is a string where a number is needed. The request itself is well formed, so its id
  // comes back with -32602, the code for wrong params.
  const std::string hoverBadPosition =
      request(9, "textDocument/hover",
              {{"textDocument", textDocument()}, {"position", {{"line", "x"}, {"character", 0}}}})
          .dump();
  // Bytes that can't be read as a message give -32700; JSON that isn't a valid request, or a body
  // over the limit, gives -32600. The id is sent back only when it is a string or a whole number,
  // and is null otherwise, as for 1.5 or {}. Notifications and responses get no answer, even when
  // they are wrong or unknown.
  const struct {
    std::string_view name;
    std::string input;
    std::vector<json> answers;  // before the last request's; messages left out
  } cases[] = {
      {"body not JSON", framed("{\"jsonrpc\":"), {error(nullptr, -32700)}},
      {"body not UTF-8",
       framed("{\"jsonrpc\":\"2.0\",\"method\":\"\xff\"}"),
       {error(nullptr, -32700)}},
      {"a batch",
       framed(std::string("[").append(request(1, "shutdown").dump()).append("]")),
       {error(nullptr, -32600)}},
      {"a number", framed("42"), {error(nullptr, -32600)}},
      {"no jsonrpc", framed(R"({"id":1,"method":"shutdown"})"), {error(1, -32600)}},
      {"jsonrpc 1.0",
       framed(R"({"jsonrpc":"1.0","id":1,"method":"shutdown"})"),
       {error(1, -32600)}},
      {"method not a string",
       framed(R"({"jsonrpc":"2.0","id":"m","method":7})"),
       {error("m", -32600)}},
      {"id an object",
       framed(R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})"),
       {error(nullptr, -32600)}},
      {"id a fraction",
       framed(R"({"jsonrpc":"2.0","id":1.5,"method":"shutdown"})"),
       {error(nullptr, -32600)}},
      {"unknown method", framed(request(7, "tuk/unknown").dump()), {error(7, -32601)}},
      {"unknown notification", framed(notice("tuk/unknown").dump()), {}},
      {"$/ notification", framed(notice("$/setTrace", {{"value", "off"}}).dump()), {}},
      {"cancel of an answered id", framed(notice("$/cancelRequest", {{"id", 0}}).dump()), {}},
      {"a response", framed(R"({"jsonrpc":"2.0","id":5,"result":null})"), {}},
      {"wrong params", framed(hoverBadPosition), {error(9, -32602)}},
      {"params not an object",
       framed(request(8, "textDocument/foldingRange", 5).dump()),
       {error(8, -32602)}},
      {"change to a closed document",
       framed(notice("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                                {"contentChanges", {{{"text", "a = ["}}}}})
                  .dump()),
       {}},
      {"open with a wrong type",
       framed(notice("textDocument/didOpen",
                     {{"textDocument", {{"uri", kUri}, {"version", "1"}, {"text", "a = ["}}}})
                  .dump()),
       {}},
      {"no Content-Length", "Content-Type: x\r\n\r\n{}", {error(nullptr, -32700)}},
      {"length not a number", "Content-Length: ten\r\n\r\n{}", {error(nullptr, -32700)}},
      {"negative length", "Content-Length: -2\r\n\r\n{}", {error(nullptr, -32700)}},
      // Reading resumes at the second field, whose body is "{}".
      {"two lengths",
       "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
       {error(nullptr, -32700), error(nullptr, -32600)}},
      {"no blank line", "Content-Length: 2\r\n{}", {error(nullptr, -32700)}},
      {"a line not a field", "Content-Length: 2\r\nnonsense\r\n\r\n{}", {error(nullptr, -32700)}},
      {"no end of header", std::string(10000, 'x'), {error(nullptr, -32700)}},
      {"body over the limit",
       "Content-Length: 2000\r\n\r\n" + std::string(2000, '{'),
       {error(nullptr, -32600)}},
      {"fields in any case, others ignored",
       "content-TYPE: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length: 2\r\n\r\n{}",
       {error(nullptr, -32600)}},
      {"line endings between messages", "\r\n\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The low limit lets a body of 2,000 bytes go over it, while the other bodies fit. Each case
    // has its own session, so that nothing left by one input can affect the next.
    Session s({.maxMessage = 1000});
    s.initialize();
    s.raw(c.input);
    // Shows that reading has found the next message again and that no refused shutdown took
    // effect. Had the "a = [" of the change or the wrong open been taken, this request would first
    // publish its diagnostics, and the extra message would fail the comparison.
    s.send(request("last", "textDocument/foldingRange", {{"textDocument", textDocument()}}));
    std::vector<json> got = s.take();
    for (json& m : got) {
      // Only errors carry wording to check and remove; the result of the last request is compared
      // as it is.
      if (!m.contains("error")) continue;
      EXPECT_TRUE(m["error"]["message"].is_string());
      m["error"].erase("message");
    }
    std::vector<json> want = c.answers;
    want.push_back(result("last", json::array()));
    // Compares the number and order of the messages as well, so a second error for the same broken
    // input would fail.
    EXPECT_EQ(got, want);
  }
}

TEST(Server, ReadsMessagesCutAnywhere) {
  Session s;
  s.initialize();
  // The two messages follow each other with nothing between them, so the reader must end the first
  // body by its length alone and start on the next header at once.
  const std::string bytes = framed(request(1, "shutdown").dump()) + framed(notice("exit").dump());
  for (const char c : bytes)
    s.raw(std::string_view(&c, 1));
  // One byte at a time, the messages have the same effect as when sent whole: one answer for
  // shutdown, none for exit.
  EXPECT_EQ(s.take(), Messages({result(1, nullptr)}));
  EXPECT_TRUE(s.server().exited());
}

// Nesting is read without recursion, and never copied nor written back.
TEST(Server, SurvivesDeeplyNestedJson) {
  Session s;
  s.initialize();
  const std::size_t depth = 200000;
  // Balanced, so it is valid JSON of 400,000 bytes. It is used as a whole message, as params and
  // as an id, while the run of "{" below is never closed and fails as JSON.
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  s.raw(framed(deep));
  s.raw(framed(std::string(depth, '{')));
  s.raw(framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":)" + deep + "}"));
  s.raw(framed(R"({"jsonrpc":"2.0","id":)" + deep + R"(,"method":"shutdown"})"));
  const std::vector<json> got = s.take();
  ASSERT_EQ(got.size(), 4u);
  // An array as the message is no request, the unclosed text is no JSON, an array as params is
  // wrong for hover, and an array as an id makes the request invalid.
  EXPECT_EQ(got[0]["error"]["code"], -32600);
  EXPECT_EQ(got[1]["error"]["code"], -32700);
  EXPECT_EQ(got[2]["error"]["code"], -32602);
  EXPECT_EQ(got[3]["error"]["code"], -32600);
  // An id that is neither a string nor a number isn't echoed; here that also keeps the deep value
  // out of the answer.
  EXPECT_EQ(got[3]["id"], nullptr);
}

TEST(Server, PublishesAnErrorWithItsNotesInTheMessage) {
  Session s;
  s.initialize();
  s.open("a = 1,\nb = 0x10\n");
  EXPECT_TRUE(s.server().wantsFlush());
  // Opening alone publishes nothing: the caller decides when to flush, as wantsFlush tells it to.
  EXPECT_TRUE(s.take().empty());  // not before the flush
  s.server().flush();
  EXPECT_FALSE(s.server().wantsFlush());
  EXPECT_EQ(
      s.take(),
      Messages({published(kUri, 1,
                          {{{"range", range(0, 5, 0, 6)},
                            {"severity", 1},
                            {"source", "tuk"},
                            {"message",
                             "syntax error\n"
                             "note: expected a key, a string or the end of the text; found \",\" "
                             "(line 1, column 6)\n"
                             "help: entries are not separated by commas: remove this \",\" (line "
                             "1, column 6)"}}})}));
  // Fixed, the text has no diagnostics left.
  s.change(2, {{{"text", "a = 1\nb = 2\n"}}});
  s.server().flush();
  // The empty list has to be sent, since a client keeps showing the old diagnostics until new ones
  // replace them.
  EXPECT_EQ(s.take(), Messages({published(kUri, 2, json::array())}));
  // Closed, its diagnostics are cleared.
  s.change(3, {{{"text", "a = ["}}});
  s.send(notice("textDocument/didClose", {{"textDocument", textDocument()}}));
  // Closing drops the pending check of "a = [", so its error is never published. The empty list
  // below is sent at once, without a flush and without a version.
  EXPECT_FALSE(s.server().wantsFlush());
  EXPECT_EQ(s.take(), Messages({notice("textDocument/publishDiagnostics",
                                       {{"uri", kUri}, {"diagnostics", json::array()}})}));
}

TEST(Server, PublishesNotesAsRelatedInformationWhenTheClientTakesThem) {
  Session s;
  s.initialize({{"textDocument", {{"publishDiagnostics", {{"relatedInformation", true}}}}}});
  s.open("x = 1\nb = 0x10\n");
  s.server().flush();
  // Covers only the "0" where the number starts, while the diagnostic itself spans all four
  // characters of 0x10.
  const json location = {{"uri", kUri}, {"range", range(1, 4, 1, 5)}};
  const std::vector<json> got = s.take();
  ASSERT_EQ(got.size(), 1u);
  const json& d = got[0]["params"]["diagnostics"][0];
  EXPECT_EQ(d["range"], range(1, 4, 1, 8));  // the whole of 0x10
  // The help and the other note are in the message too, for clients that never show related
  // information; columns count from 1 there, as everywhere tuk shows them.
  EXPECT_EQ(d["message"],
            "syntax error\nhelp: numbers are written in decimal: write 16 for 0x10 (line 2, "
            "column 5)\nnote: expected \"=\", \"{\", a key or a string; found the end of the text "
            "(line 3, column 1)");
  ASSERT_EQ(d["relatedInformation"].size(), 2u);
  EXPECT_EQ(d["relatedInformation"][0]["location"]["range"], range(2, 0, 2, 0));  // the end
  EXPECT_EQ(d["relatedInformation"][1], (json{{"location", location},
                                              {"message",
                                               "help: numbers are written in decimal: "
                                               "write 16 for 0x10"}}));
}

TEST(Server, PublishesWarningsOfATextThatParses) {
  Session s;
  s.initialize({{"textDocument", {{"publishDiagnostics", {{"relatedInformation", true}}}}}});
  // Opened as version 4, which must come back with the diagnostics so that the client can tell
  // which text they belong to.
  s.open("mode = 0755\nmode = 1\n", 4);
  s.server().flush();
  // Warnings have severity 2 and don't stop the parse, so both come out together. 0755 is 7 * 64 +
  // 5 * 8 + 5 = 493. The second warning sits on the repeated key and points back to the first one.
  EXPECT_EQ(s.take(),
            Messages({published(kUri, 4,
                                {{{"range", range(0, 7, 0, 8)},
                                  {"severity", 2},
                                  {"source", "tuk"},
                                  {"message", "0755 is octal: 493"}},
                                 {{"range", range(1, 0, 1, 1)},
                                  {"severity", 2},
                                  {"source", "tuk"},
                                  {"message",
                                   "\"mode\" is given more than once in this body\nnote: first "
                                   "given here (line 1, column 1)"},
                                  {"relatedInformation",
                                   {{{"location", {{"uri", kUri}, {"range", range(0, 0, 0, 1)}}},
                                     {"message", "first given here"}}}}}})}));
}

// The client's first known encoding is used for every position, in and out; UTF-16 when it
// names none. "é" is 2 bytes and 1 UTF-16 unit, "😀" 4 bytes and 2 units.
TEST(Server, CountsCharactersInTheEncodingTheClientOffers) {
  const struct {
    json offered;
    std::string_view announced;
    // Counted in s = ["é😀" x]: six characters come before the "é", and a quote and a space before
    // the "x". That gives 6 + 1 + 2 + 2 = 11 in UTF-16, 6 + 2 + 4 + 2 = 14 in UTF-8 and 6 + 1 + 1
    // + 2 = 10 in UTF-32.
    std::int64_t at;  // the character of the "2" that breaks the list
  } cases[] = {
      {nullptr, "utf-16", 11},
      {{"utf-8", "utf-16"}, "utf-8", 14},
      {{"latin-1", "utf-32"}, "utf-32", 10},
      {{"utf-16", "utf-8"}, "utf-16", 11},
      {{"ucs-2"}, "utf-16", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.announced);
    Session s;
    json general = json::object();
    // For the first case the key is left out altogether, rather than sent as null.
    if (!c.offered.is_null()) general["positionEncodings"] = c.offered;
    // Sent by hand instead of through initialize, because the test needs to read the reply.
    s.send(request(1, "initialize", {{"capabilities", {{"general", general}}}}));
    EXPECT_EQ(s.take().at(0)["result"]["capabilities"]["positionEncoding"], c.announced);
    // An incremental change counts in the same units: it replaces the "x" after the emoji.
    s.open("s = [\"é😀\" x]\n");
    // Counted in another unit, the range would replace a different character. The error is then
    // expected at the same place, so this one number checks positions both coming in and going
    // out.
    s.change(2, {{{"range", range(0, c.at, 0, c.at + 1)}, {"text", "2"}}});
    s.server().flush();
    const std::vector<json> got = s.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["params"]["diagnostics"][0]["range"], range(0, c.at, 0, c.at + 1));
  }
}

// Changes apply in order, each to the text the one before left; positions beyond a line or the
// text clamp to its end, a range given backwards is taken forwards.
TEST(Server, AppliesChangesInOrder) {
  const struct {
    std::string_view before;
    std::vector<TextChange> changes;
    std::string_view after;
  } cases[] = {
      {"a = 1\n", {{Range{{0, 4}, {0, 5}}, "22"}}, "a = 22\n"},
      {"a = 1\n", {{Range{{0, 4}, {0, 5}}, "22"}, {Range{{0, 6}, {0, 6}}, "3"}}, "a = 223\n"},
      {"a = 1\n", {{std::nullopt, "b = 2"}, {Range{{0, 0}, {0, 1}}, "c"}}, "c = 2"},
      {"a = 1\r\nb = 2\n", {{Range{{0, 9}, {1, 1}}, ""}}, "a = 1 = 2\n"},
      {"a = 1\n", {{Range{{5, 0}, {9, 9}}, "b = 2\n"}}, "a = 1\nb = 2\n"},
      {"a = 1\n", {{Range{{0, 5}, {0, 4}}, "9"}}, "a = 9\n"},
      {"é = 1", {{Range{{0, 1}, {0, 1}}, "x"}}, "éx = 1"},
      {"a = 1\né😀 = 2\n", {{Range{{1, 6}, {1, 7}}, "3"}}, "a = 1\né😀 = 3\n"},
      // After a change the next is looked for from its line, or from the top when before it.
      {"a = 1\nb = 2\nc = 3\n",
       {{Range{{1, 4}, {1, 5}}, "7"}, {Range{{0, 0}, {0, 1}}, "x"}, {Range{{2, 0}, {2, 1}}, "y"}},
       "x = 1\nb = 7\ny = 3\n"},
      {"a = 1\nb = 2\nc = 3\n",
       {{Range{{1, 0}, {2, 0}}, ""}, {Range{{1, 0}, {1, 1}}, "z"}, {Range{{1, 5}, {1, 5}}, "\nw"}},
       "a = 1\nz = 3\nw\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    std::string text(c.before);
    // Shared by the changes of one case, as it remembers where the last one was, but made anew for
    // each text, since a line remembered from another text would mean nothing here. The last two
    // cases move back, forward and across deleted lines to test it.
    LineHint hint;
    for (const TextChange& change : c.changes)
      applyChange(text, change, Encoding::Utf16, hint);
    EXPECT_EQ(text, c.after);
  }
  // Through the server: a change with a bad entry changes nothing.
  Session s;
  s.initialize();
  s.open("a   = 1\n");
  s.change(2, {{{"range", range(0, 6, 0, 7)}, {"text", "2"}}, {{"text", 5}}});
  // Both entries belong to one version, and the second counts in the text left by the first: "[3"
  // at 6 makes "a   = [3", whose end is character 8, where the "]" goes.
  s.change(3, {{{"range", range(0, 6, 0, 7)}, {"text", "[3"}},
               {{"range", range(0, 8, 0, 8)}, {"text", "]"}}});
  EXPECT_EQ(
      s.ask("textDocument/formatting", {{"textDocument", textDocument()}}),
      (std::vector<json>{published(kUri, 3, json::array()),
                         result(1, {{{"range", range(0, 0, 1, 0)}, {"newText", "a = [3]\n"}}})}));
}

// A burst of keystrokes in the middle of a 2 MB text is parsed once, when the caller flushes or
// a request about the document comes.
TEST(Server, PublishesOnceForABurstOfChanges) {
  Session s;
  s.initialize();
  std::string text;
  for (int i = 0; i < 120000; ++i)
    text += "key" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  ASSERT_GT(text.size(), 2'000'000u);
  s.open(text);
  for (int i = 0; i < 1000; ++i)
    s.change(2 + i, {{{"range", range(60000, i, 60000, i)}, {"text", "x"}}});
  EXPECT_TRUE(s.take().empty());
  EXPECT_TRUE(s.server().wantsFlush());
  // A request about the document can't wait for a flush: the text is parsed now, so its
  // diagnostics go out first and then the answer.
  const std::vector<json> got =
      s.ask("textDocument/foldingRange", {{"textDocument", textDocument()}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["method"], "textDocument/publishDiagnostics");
  // The last version, 2 + 999: the 1,000 before it, with the open itself, were never published on
  // their own.
  EXPECT_EQ(got[0]["params"]["version"], 1001);
  EXPECT_EQ(got[1], result(1, json::array()));
  // The request has done the pending work, so a flush after it finds nothing to send.
  EXPECT_FALSE(s.server().wantsFlush());
  s.server().flush();
  EXPECT_TRUE(s.take().empty());
  // Shutdown publishes what is still pending.
  s.change(2000, {{{"text", "a = ["}}});
  const std::vector<json> last = s.ask("shutdown", nullptr);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0]["params"]["version"], 2000);
  EXPECT_EQ(last[1], result(2, nullptr));
}

TEST(Server, FormatsWholeDocuments) {
  const struct {
    std::string_view text;
    // Either one edit that replaces the whole text or an empty list. The first ends at (1, 20), as
    // the "😀" on that line counts as two UTF-16 units.
    json edits;
  } cases[] = {
      {"a=1\nblock {x=\"é😀\" yy=2}",
       {{{"range", range(0, 0, 1, 20)}, {"newText", "a = 1\nblock { x = \"é😀\" yy = 2 }\n"}}}},
      {"a = 1\nb = 2\n", json::array()},  // already formatted
      {"a = [", json::array()},           // does not parse
      {"", json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Session s;
    s.initialize();
    s.open(c.text);
    const std::vector<json> got = s.ask(
        "textDocument/formatting",
        {{"textDocument", textDocument()}, {"options", {{"tabSize", 2}, {"insertSpaces", true}}}});
    // Only the last message is compared, because the diagnostics of the newly opened text come
    // before it.
    EXPECT_EQ(got.back(), result(1, c.edits));
  }
}

TEST(Server, AnswersStructureRequests) {
  Session s;
  // The client lists markdown first, and the hover below is expected in that format.
  s.initialize({{"textDocument", {{"hover", {{"contentFormat", {"markdown", "plaintext"}}}}}}});
  s.open("# top\n# more\nsvc \"web\" {\n  port = 80\n}\n");
  s.server().flush();
  s.take();
  const json doc = textDocument();
  // Two comment lines in a row fold as a comment. The block folds from its header to the line of
  // its "}", and has no kind.
  EXPECT_EQ(s.ask("textDocument/foldingRange", {{"textDocument", doc}}).back(),
            result(1, {{{"startLine", 0}, {"endLine", 1}, {"kind", "comment"}},
                       {{"startLine", 2}, {"endLine", 4}}}));
  const json symbols = s.ask("textDocument/documentSymbol", {{"textDocument", doc}}).back();
  // The block has no detail and the port no children, and such fields are left out rather than
  // sent empty. The comments above the block aren't part of its range.
  EXPECT_EQ(symbols, result(2, {{{"name", "svc \"web\""},
                                 {"kind", 19},
                                 {"range", range(2, 0, 4, 1)},
                                 {"selectionRange", range(2, 0, 2, 9)},
                                 {"children",
                                  {{{"name", "port"},
                                    {"kind", 16},
                                    {"detail", "80"},
                                    {"range", range(3, 2, 3, 11)},
                                    {"selectionRange", range(3, 2, 3, 6)}}}}}}));
  const json hover =
      s.ask("textDocument/hover", {{"textDocument", doc}, {"position", position(3, 3)}}).back();
  EXPECT_EQ(hover["result"]["contents"]["kind"], "markdown");
  EXPECT_EQ(hover["result"]["range"], range(3, 2, 3, 6));
  EXPECT_EQ(
      s.ask("textDocument/hover", {{"textDocument", doc}, {"position", position(0, 2)}}).back(),
      result(4, nullptr));  // a comment
  // Character 10 is between the "8" and the "0" of "  port = 80", so the innermost range is the
  // whole number, from 9 to 11.
  const json selection = s.ask("textDocument/selectionRange",
                               {{"textDocument", doc}, {"positions", {position(3, 10)}}})
                             .back();
  const json& innermost = selection["result"][0];
  EXPECT_EQ(innermost["range"], range(3, 9, 3, 11));
  // Each range holds the one before, out to the whole document.
  const json* r = &innermost;
  while (r->contains("parent"))
    r = &(*r)["parent"];
  // The text ends with a line break, so its end is the start of a sixth, empty line.
  EXPECT_EQ((*r)["range"], range(0, 0, 5, 0));
  // A document that is not open.
  const json other = textDocument("file:///other.tuk");
  // A document that isn't open has no symbols and no hover: the answers are an empty list and
  // null, not errors.
  EXPECT_EQ(s.ask("textDocument/documentSymbol", {{"textDocument", other}}).back(),
            result(6, json::array()));
  EXPECT_EQ(
      s.ask("textDocument/hover", {{"textDocument", other}, {"position", position(0, 0)}}).back(),
      result(7, nullptr));
}

// However deep the text nests, the outline and the selection chains stay within 64 levels.
TEST(Server, CutsDeepStructures) {
  Session s;
  s.initialize();
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "k {";
  // Follows 300 times "k {", which is 900 characters, so the "v" is at character 900, the position
  // asked for below.
  text += "v = 1";
  for (int i = 0; i < 300; ++i)
    text += "}";
  s.open(text);
  const json symbols = s.ask("textDocument/documentSymbol", {{"textDocument", textDocument()}});
  std::size_t depth = 0;
  for (const json* level = &symbols.back()["result"]; !level->empty();
       level = &(*level)[0]["children"]) {
    ++depth;
    // The deepest symbol kept has no "children" field at all, so stop here instead of looking it
    // up.
    if (!(*level)[0].contains("children")) break;
  }
  EXPECT_EQ(depth, 64u);
  const json selection = s.ask("textDocument/selectionRange", {{"textDocument", textDocument()},
                                                               {"positions", {position(0, 900)}}});
  // Starts at 1 for the innermost range, then adds one for each parent. Each body adds two ranges,
  // itself and its entry, so the uncut chain would have about 600.
  depth = 1;
  const json* r = &selection.back()["result"][0];
  EXPECT_EQ((*r)["range"], range(0, 900, 0, 901));  // the "v", kept innermost
  for (; r->contains("parent"); r = &(*r)["parent"])
    ++depth;
  EXPECT_EQ(depth, 64u);
}

// An outline stops at kOutlineSymbols symbols, taken in the order of the text with a body's
// entry before its entries: here the cut falls inside a block, which keeps its symbol without
// its entries, and the blocks after it are left out.
TEST(Server, CutsLongOutlinesAtTheirFirstSymbols) {
  // Each block makes two symbols, so half the limit in blocks would already reach it; the 100 more
  // make sure that some are left out.
  constexpr std::size_t kBlocks = kOutlineSymbols / 2 + 100;
  std::string text = "a = 0\n";
  for (std::size_t i = 0; i < kBlocks; ++i)
    text += "b { x = 1 }\n";
  Session s;
  s.initialize();
  s.open(text);
  const json reply = s.ask("textDocument/documentSymbol", {{"textDocument", textDocument()}});
  const json& top = reply.back()["result"];
  // "a", then 4,999 blocks of two symbols, then the block whose own symbol is the last.
  const std::size_t kept = kOutlineSymbols / 2;
  // The one more is "a". With it, 4,999 full blocks make 1 + 2 * 4,999 = 9,999 symbols, and the
  // last block's own symbol makes 10,000.
  ASSERT_EQ(top.size(), 1 + kept);
  EXPECT_EQ(top[0]["name"], "a");
  std::size_t symbols = 0;
  for (std::size_t i = 0; i < top.size(); ++i) {
    SCOPED_TRACE(i);
    // One level of children is enough to count, since "x = 1" has none of its own.
    symbols += 1 + (top[i].contains("children") ? top[i]["children"].size() : 0);
    if (i == 0) continue;
    EXPECT_EQ(top[i]["range"], range(std::int64_t(i), 0, std::int64_t(i), 11));
    // True up to the last symbol kept, whose index equals kept: the limit was reached before its
    // entry.
    EXPECT_EQ(top[i].contains("children"), i < kept);
  }
  EXPECT_EQ(symbols, kOutlineSymbols);
}

// One request for many positions answers each as a request of its own would, whatever their
// order: out of the order of the text, repeated, past a line's end or the last line, between
// the halves of a surrogate pair, and in a text that does not parse (the empty range at each).
TEST(Server, AnswersManySelectionsAsOneAtATime) {
  // The first text mixes what makes positions hard to count: a surrogate pair, a two-byte letter,
  // CRLF beside plain line breaks, and a heredoc. The second leaves its list open, so it has no
  // structure to select.
  const std::string texts[] = {
      "# \xF0\x9F\x98\x80 top\r\nsvc \"w\xC3\xA9\" \"b\" {\r\n  port = [80, -1e3]\r\n  h = "
      "<<E\nx\nE\n}\r\nz = 1",
      "a = [1,\nb = 2",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Session s;
    s.initialize();
    s.open(text);
    json positions = json::array();
    // From the bottom up and from right to left, 8 characters on each of 8 lines, so each position
    // comes before the last one in the text. The two added below then break that order.
    for (std::int64_t line = 7; line >= 0; --line) {
      for (std::int64_t character = 22; character >= 0; character -= 3)
        positions.push_back(position(line, character));
    }
    positions.push_back(position(2, 5));
    positions.push_back(position(0, 3));  // inside the surrogate pair
    const json all = s.ask("textDocument/selectionRange",
                           {{"textDocument", textDocument()}, {"positions", positions}})
                         .back()["result"];
    ASSERT_EQ(all.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      SCOPED_TRACE(positions[i].dump());
      // Asked in the same session, so the text and the encoding are the same and only the number
      // of positions differs.
      const json one = s.ask("textDocument/selectionRange",
                             {{"textDocument", textDocument()}, {"positions", {positions[i]}}})
                           .back()["result"];
      EXPECT_EQ(all[i], one[0]);
    }
    if (text == texts[1]) {
      // The first position is (7, 22), which clamps to the end of "b = 2" at (1, 5). With no parse
      // there is no parent either, only the empty range.
      EXPECT_EQ(all[0], json({{"range", range(1, 5, 1, 5)}}));  // line 7 is past the end
      EXPECT_EQ(all.back(), json({{"range", range(0, 3, 0, 3)}}));
    }
  }
}

}  // namespace
}  // namespace tuk::lsp
