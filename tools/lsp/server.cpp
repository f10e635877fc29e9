/*
 * Runs the language server over a stream of bytes: feed cuts out messages, handle parses them, and
 * handleMessage passes requests to answer and notifications to notify. Opening or changing a
 * document only marks it dirty, and a changed schema marks the documents that use it; diagnostics
 * are published when a request needs the document or when flush runs. dirty_ counts the dirty
 * documents, so code that changes a dirty flag has to adjust it too. Apart from initialize,
 * requests are refused until initialize has succeeded, and after shutdown they are refused
 * altogether.
 */
#include "lsp/server.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "lsp/diagnostics.hpp"
#include "lsp/document_uri.hpp"
#include "lsp/formatting.hpp"
#include "lsp/params.hpp"
#include "lsp/release_memory.hpp"
#include "lsp/replies.hpp"
#include "tuk/version.hpp"

namespace tuk::lsp {

namespace {

// A request that cannot be answered with a result.
struct RequestError {
  ErrorCode code;
  std::string message;
};

// The protocol's ids are integers or strings.
bool isId(const json& id) {
  return id.is_string() || id.is_number_integer();
}

// What the client is told the server can do. A provider listed here needs its branch in
// Server::answer, and the encoding is the one in which both sides count characters from then on. A
// change of 2 asks for incremental edits, which Server::change applies.
json capabilities(Encoding encoding) {
  // Range formatting is not offered: the layout lines up "=" across a body and re-indents
  // whole bodies, so that formatting part of a text could not be told apart from formatting
  // all of it.
  return {
      {"positionEncoding", encodingName(encoding)},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
      {"documentFormattingProvider", true},
      {"documentSymbolProvider", true},
      {"foldingRangeProvider", true},
      {"selectionRangeProvider", true},
      {"hoverProvider", true},
      {"completionProvider", {{"triggerCharacters", {"=", "\"", "["}}}},
      {"definitionProvider", true},
  };
}

// The null used as params when a message has none. It lives as long as the program, so
// handleMessage can bind a reference to it and need not copy the params of other messages.
const json kNoParams;

// Handling that worked on this many bytes (a document, a message) gives the memory it freed
// back to the system; below it, what is freed is too little to be worth the walk of the heap.
constexpr std::size_t kReleaseBytes = std::size_t(256) << 10;

}  // namespace

Server::Server(std::function<void(std::string)> send, Options options)
    : send_(std::move(send)), reader_(options.maxMessage) {}

void Server::send(const json& message) {
  std::string framed = frame(message);
  // Counted before the move, after which framed no longer has a size to rely on. A large reply
  // thus counts as work even for a small document.
  worked(framed.size());
  send_(std::move(framed));
}

// Keeps the largest size, not the sum: ten messages of 100 KiB leave 100 KiB, below the limit of
// 256 KiB, while a single document of 300 KiB is over it.
void Server::worked(std::size_t bytes) {
  workedOn_ = std::max(workedOn_, bytes);
}

// Runs at the end of feed and of flush. The mark is reset even when nothing is released, so that
// sizes from one round do not count in the next.
void Server::releaseMemory() {
  if (workedOn_ >= kReleaseBytes) releaseFreeMemory();
  workedOn_ = 0;
}

// Takes whatever piece of the stream has arrived. The loop handles the messages that the reader
// can cut from it and ends at None, when the reader has no further event to give.
void Server::feed(std::string_view bytes) {
  if (exited_) return;
  try {
    reader_.append(bytes);
    // exited_ is tested in each round because handling a message can set it; what follows an exit
    // in the same bytes is not handled.
    for (bool more = true; more && !exited_;) {
      MessageReader::Event event = reader_.next();
      switch (event.kind) {
        case MessageReader::Event::None:
          more = false;
          break;
        case MessageReader::Event::Body:
          handle(event.body);
          break;
        case MessageReader::Event::BadHeader:
          // No message could be read, so there is no id to answer to, and JSON-RPC has null sent
          // in its place.
          send(errorResponse(nullptr, ErrorCode::ParseError, "malformed header: " + event.problem));
          break;
        case MessageReader::Event::TooLarge:
          send(errorResponse(nullptr, ErrorCode::InvalidRequest,
                             "a message of " + std::to_string(event.length) +
                                 " bytes is over the limit; skipped"));
          break;
      }
    }
  } catch (const std::exception&) {
    // Memory ran out while keeping the bytes or cutting a message out of them; what was not
    // handled is lost, and the stream reads on from wherever the reader stands.
  }
  releaseMemory();
}

void Server::handle(std::string_view body) {
  worked(body.size());
  try {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, so it
    // can be answered with a parse error.
    const json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
      send(errorResponse(nullptr, ErrorCode::ParseError, "the message is not JSON"));
      return;
    }
    handleMessage(message);
  } catch (const std::exception&) {
    // Only running out of memory gets here, before a request's id was read or after its answer
    // failed to be sent: there is no one to tell.
  }
}

void Server::handleMessage(const json& message) {
  if (!message.is_object()) {
    send(errorResponse(nullptr, ErrorCode::InvalidRequest, "a message must be an object"));
    return;
  }
  const auto idIt = message.find("id");
  // Having an id makes a message a request, even if the id is of a wrong type. Such an id is not
  // echoed: the error goes out with null.
  const bool isRequest = idIt != message.end();
  const json id = isRequest && isId(*idIt) ? *idIt : json(nullptr);
  const auto methodIt = message.find("method");
  const auto jsonrpc = message.find("jsonrpc");
  if (methodIt == message.end() && isRequest &&
      (message.contains("result") || message.contains("error")))
    return;  // a response: the server sends no requests, so it awaits none
  // The iterators are compared with end() before they are read, so the order of these tests
  // matters. Responses have to be sorted out above, or they would be answered with an error for
  // lacking a method.
  if (jsonrpc == message.end() || *jsonrpc != "2.0" || methodIt == message.end() ||
      !methodIt->is_string() || (isRequest && !isId(*idIt))) {
    send(errorResponse(id, ErrorCode::InvalidRequest,
                       "a request needs \"jsonrpc\": \"2.0\", a string \"method\" and an integer "
                       "or string \"id\""));
    return;
  }
  const std::string_view method = methodIt->get_ref<const std::string&>();
  const auto paramsIt = message.find("params");
  const json& params = paramsIt == message.end() ? kNoParams : *paramsIt;

  // Tested before the state and the id, so exit works before initialize and after shutdown, and
  // gets no reply even if it carries an id.
  if (method == "exit") {
    flush();
    exited_ = true;
    return;
  }
  if (!isRequest) {
    // Before initialize and after shutdown, notifications are dropped.
    if (!initialized_ || shutdown_) return;
    // A notification has no reply that could carry an error, so failures are dropped. open, change
    // and close read their params before they touch a document, so malformed ones leave the
    // documents as they were.
    try {
      notify(method, params);
    } catch (const InvalidParams&) {
    } catch (const json::exception&) {
    } catch (const std::bad_alloc&) {
    }
    return;
  }
  // The reply is built inside the try but sent after it, so that a failure while sending is not
  // answered with a second reply to the same id.
  json reply;
  try {
    if (!initialized_ && method != "initialize")
      throw RequestError{ErrorCode::ServerNotInitialized, "initialize must come first"};
    if (shutdown_) throw RequestError{ErrorCode::InvalidRequest, "the server is shut down"};
    reply = resultResponse(id, answer(method, params));
  } catch (const RequestError& e) {
    reply = errorResponse(id, e.code, e.message);
  } catch (const InvalidParams& e) {
    reply = errorResponse(id, ErrorCode::InvalidParams, e.what());
  } catch (const json::exception&) {
    reply = errorResponse(id, ErrorCode::InvalidParams, "the params are not of the right types");
  } catch (const std::bad_alloc&) {
    reply = errorResponse(id, ErrorCode::InternalError, "out of memory");
  }
  send(reply);
}

// Gives the result of a request, or throws what handleMessage turns into an error. A document that
// is not open is no error: the result is then empty in the form the method uses, an empty array,
// null or a list without items. Positions are read before the document is looked up, so malformed
// ones are reported either way.
json Server::answer(std::string_view method, const json& params) {
  if (method == "initialize") {
    if (initialized_) throw RequestError{ErrorCode::InvalidRequest, "initialize came already"};
    if (!params.is_object()) throw InvalidParams("params must be an object");
    // If reading the settings throws, initialized_ is still false, and the client can send
    // initialize again.
    client_ = readClientSettings(params);
    initialized_ = true;
    return {{"capabilities", capabilities(client_.encoding)},
            {"serverInfo", {{"name", "tuk"}, {"version", TUK_VERSION_STRING}}}};
  }
  if (method == "shutdown") {
    // Pending diagnostics go out here, ahead of the reply to shutdown, which is sent only after
    // this returns.
    flush();
    shutdown_ = true;
    return nullptr;
  }
  const Encoding encoding = client_.encoding;
  if (method == "textDocument/formatting") {
    const OpenDocument* doc = requested(params);
    return doc ? formattingEdits(doc->text, encoding) : json::array();
  }
  if (method == "textDocument/documentSymbol") {
    const OpenDocument* doc = requested(params);
    return doc ? symbolsReply(doc->text, encoding) : json::array();
  }
  if (method == "textDocument/foldingRange") {
    const OpenDocument* doc = requested(params);
    return doc ? foldingReply(doc->text, encoding) : json::array();
  }
  if (method == "textDocument/selectionRange") {
    const json& list = member(params, "positions");
    if (!list.is_array()) throw InvalidParams("positions must be an array");
    std::vector<Position> positions;
    for (const json& p : list)
      positions.push_back(positionOf(p));
    const OpenDocument* doc = requested(params);
    return doc ? selectionReply(doc->text, positions, encoding) : json::array();
  }
  if (method == "textDocument/hover") {
    const Position position = positionOf(member(params, "position"));
    const OpenDocument* doc = requested(params);
    if (!doc) return nullptr;
    const DocumentSchema schema = schemaOf(documentUri(params), doc->text);
    return hoverReply(doc->text, position, encoding, client_.markdownHover, schema.schema);
  }
  if (method == "textDocument/completion") {
    const Position position = positionOf(member(params, "position"));
    const OpenDocument* doc = requested(params);
    if (!doc) return {{"isIncomplete", false}, {"items", json::array()}};
    const DocumentSchema schema = schemaOf(documentUri(params), doc->text);
    return completionReply(doc->text, position, encoding, schema.schema, client_.snippets);
  }
  if (method == "textDocument/definition") {
    const Position position = positionOf(member(params, "position"));
    const OpenDocument* doc = requested(params);
    if (!doc) return nullptr;
    const std::string_view uri = documentUri(params);
    return definitionReply(doc->text, position, encoding, schemaOf(uri, doc->text), uri);
  }
  throw RequestError{ErrorCode::MethodNotFound, "unknown method " + std::string(method)};
}

void Server::notify(std::string_view method, const json& params) {
  if (method == "textDocument/didOpen") {
    open(params);
  } else if (method == "textDocument/didChange") {
    change(params);
  } else if (method == "textDocument/didClose") {
    close(params);
  } else if (method == "workspace/didChangeWatchedFiles") {
    // A client that watches the schema files says when one changes on disk.
    const json& changes = member(params, "changes");
    // The kind of change is not looked at: a file that is created, changed or deleted leads to the
    // same recheck, which only marks documents and leaves publishing for later.
    if (!changes.is_array()) throw InvalidParams("changes must be an array");
    for (const json& c : changes)
      recheckUsersOf(stringMember(c, "uri"));
  }
  // Anything else ("initialized", "$/cancelRequest", "$/setTrace", ...) needs nothing done.
}

void Server::open(const json& params) {
  const json& item = member(params, "textDocument");
  const std::string_view uri = stringMember(item, "uri");
  const std::int64_t version = integerMember(item, "version");
  const std::string_view text = stringMember(item, "text");
  auto [it, added] = documents_.try_emplace(std::string(uri));
  OpenDocument& doc = it->second;
  worked(doc.text.size());  // the text replaced, if it was open
  // A document that is already dirty has been counted. A new one or a clean one opened again adds
  // 1; a dirty one opened again adds nothing.
  if (added || !doc.dirty) ++dirty_;
  // Replaces the whole entry, so the hint and the schema path of an earlier text do not carry
  // over. publish sets the path again.
  doc = {.text = std::string(text), .version = version, .dirty = true, .hint = {}, .schema = {}};
  // The document may itself be a schema. From now on it is read from the editor's text, which can
  // differ from the file, so its users need a new check.
  recheckUsersOf(uri);
}

void Server::change(const json& params) {
  const json& item = member(params, "textDocument");
  const std::string_view uri = stringMember(item, "uri");
  const std::int64_t version = integerMember(item, "version");
  const std::vector<TextChange> changes = readChanges(member(params, "contentChanges"));
  const auto it = documents_.find(uri);
  if (it == documents_.end()) return;  // a change to a document never opened: nothing to apply
  OpenDocument& doc = it->second;
  // The changes are applied in order, each to the text that the one before left, because that is
  // the text its positions count in.
  for (const TextChange& c : changes)
    applyChange(doc.text, c, client_.encoding, doc.hint);
  doc.version = version;
  // Several changes before the next publish count once: three in a row raise dirty_ by 1 and lead
  // to one publish.
  if (!doc.dirty) ++dirty_;
  doc.dirty = true;
  recheckUsersOf(uri);
}

void Server::close(const json& params) {
  const auto it = documents_.find(documentUri(params));
  if (it == documents_.end()) return;
  if (it->second.dirty) --dirty_;
  worked(it->second.text.size());
  // Copied first, since the erase destroys the key, and the name is still needed below.
  const std::string uri = it->first;
  documents_.erase(it);
  // The empty list makes the client drop the diagnostics it still shows for this document.
  send(notification("textDocument/publishDiagnostics",
                    {{"uri", uri}, {"diagnostics", json::array()}}));
  // Runs after the erase, when documents that use this one as their schema get the file on disk
  // again, not the editor's text.
  recheckUsersOf(uri);
}

// Finds the schema for a text, preferring the editor's text of a schema that is open. openText
// compares paths in normal form, so a document at /a/x/../s.tuk is found as /a/s.tuk. The pointer
// it returns is into documents_ and holds only while that document stays open.
DocumentSchema Server::schemaOf(std::string_view uri, std::string_view text) {
  const auto openText = [this](const std::filesystem::path& path) -> const std::string* {
    for (const auto& [u, doc] : documents_) {
      const std::optional<std::filesystem::path> p = pathOfUri(u);
      if (p && p->lexically_normal() == path) return &doc.text;
    }
    return nullptr;
  };
  return findDocumentSchema(uri, text, schemas_, openText);
}

// Marks the documents whose last publish used the schema at uri. Dirty ones are passed over, as
// they are counted already and will look up their schema anew; so are those with no schema
// recorded, and the document at uri itself. A uri that gives no path is ignored, since schemas are
// recorded by path.
void Server::recheckUsersOf(std::string_view uri) {
  const std::optional<std::filesystem::path> path = pathOfUri(uri);
  if (!path) return;
  const std::filesystem::path schema = path->lexically_normal();
  for (auto& [u, doc] : documents_) {
    if (doc.dirty || doc.schema.empty() || doc.schema != schema || u == uri) continue;
    doc.dirty = true;
    ++dirty_;
  }
}

const OpenDocument* Server::requested(const json& params) {
  const auto it = documents_.find(documentUri(params));
  if (it == documents_.end()) return nullptr;
  worked(it->second.text.size());  // the request reads it
  // Diagnostics still pending for this text are sent before the answer that is about it.
  if (it->second.dirty) publish(it->first, it->second);
  return &it->second;
}

// One pass is enough, because publish marks no other document dirty. The count ends the walk
// early: with one dirty document among a hundred, it stops right after that one.
void Server::flush() {
  for (auto& [uri, doc] : documents_) {
    if (dirty_ == 0) break;
    if (doc.dirty) publish(uri, doc);
  }
  releaseMemory();
}

// Must be called only for a dirty document, as it takes 1 off dirty_ without looking at the flag.
void Server::publish(const std::string& uri, OpenDocument& doc) {
  doc.dirty = false;
  --dirty_;
  worked(doc.text.size());
  try {
    const DiagnosticStyle style{
        .uri = uri, .encoding = client_.encoding, .relatedInformation = client_.relatedInformation};
    const DocumentSchema schema = schemaOf(uri, doc.text);
    // recheckUsersOf finds the users of a changed schema by this path. It is set before the
    // diagnostics are built, so the link remains even if building or sending them fails.
    doc.schema = schema.path;
    send(notification("textDocument/publishDiagnostics",
                      {{"uri", uri},
                       {"version", doc.version},
                       {"diagnostics", diagnosticsFor(doc.text, style, schema)}}));
  } catch (const std::exception&) {
    // Out of memory: these diagnostics are lost; the next change publishes afresh.
  }
}

}  // namespace tuk::lsp
