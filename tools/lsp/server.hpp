#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "lsp/client_settings.hpp"
#include "lsp/document_schema.hpp"
#include "lsp/framing.hpp"
#include "lsp/open_document.hpp"
#include "lsp/protocol.hpp"
#include "lsp/schema_store.hpp"

namespace tuk::lsp {

// The language server: reads the protocol's byte stream, keeps the open documents, and answers
// through send, which gets each outgoing message framed. It does no I/O of its own, so that a
// test or a fuzzer can drive it; the tuk lsp command feeds it standard input.
//
// Messages are handled one at a time, completely, as feed() finds them, so no request is ever
// pending when another message comes: $/cancelRequest has nothing to cancel and is ignored.
// Diagnostics wait: opening or changing a document marks it dirty, and flush() parses the dirty
// documents and publishes their diagnostics. The caller flushes once the input has been idle
// for a while (wantsFlush() says whether there is anything to do), so that a burst of changes
// is parsed once. A request about a document flushes that document first, so that its answer
// and the diagnostics the client has agree; shutdown and exit flush every document.
//
// A document that names a schema (a directive, a project file's rule; a schema file is checked
// against the schema of schemas) gets that schema's problems among its diagnostics, and its
// completion, hover and definition answers from it (document_schema.hpp). Schemas are kept
// loaded by path; one open in the editor is read from its open text, and a change to it, or a
// change on disk that the client reports (workspace/didChangeWatchedFiles), marks the documents
// that use it dirty.
//
// Once feed() or flush() has handled a large document or message (256 KiB or more), the
// memory that handling freed is given back to the system, so that a server left idle after a
// large file was closed holds no more than its open documents need.
//
// Never throws. Running out of memory while handling a message answers a request with
// InternalError and drops a notification.
class Server {
 public:
  struct Options {
    std::size_t maxMessage = std::size_t(64) << 20;  // bytes of a body; see MessageReader
  };

  explicit Server(std::function<void(std::string)> send) : Server(std::move(send), Options{}) {}
  Server(std::function<void(std::string)> send, Options options);

  // Takes the next bytes of the stream, and handles every message they complete. Bytes after
  // exit are ignored.
  void feed(std::string_view bytes);

  bool wantsFlush() const { return dirty_ > 0; }
  // Publishes the diagnostics of every dirty document.
  void flush();

  // Whether exit came; the process should then end with exitStatus(): 0 if shutdown came
  // before it, 1 if not.
  bool exited() const { return exited_; }
  int exitStatus() const { return shutdown_ ? 0 : 1; }

 private:
  void handle(std::string_view body);
  void handleMessage(const json& message);
  // Answers a request, or ends with InvalidParams thrown.
  json answer(std::string_view method, const json& params);
  void notify(std::string_view method, const json& params);

  void open(const json& params);
  void change(const json& params);
  void close(const json& params);
  // The open document a request names, its diagnostics published first; null if it is not open.
  const OpenDocument* requested(const json& params);
  void publish(const std::string& uri, OpenDocument& doc);
  // The schema of the open document at uri (document_schema.hpp), schemas open in the editor
  // read from their open text.
  DocumentSchema schemaOf(std::string_view uri, std::string_view text);
  // Marks dirty every open document whose schema is the file at uri, which has just changed,
  // opened or closed, so that its diagnostics follow the schema's text.
  void recheckUsersOf(std::string_view uri);
  void send(const json& message);
  // Notes that handling the input at hand worked on this many bytes.
  void worked(std::size_t bytes);
  // Gives the memory freed back to the system if the work since the last call was large.
  void releaseMemory();

  std::function<void(std::string)> send_;
  MessageReader reader_;
  ClientSettings client_;
  std::map<std::string, OpenDocument, std::less<>> documents_;
  SchemaStore schemas_;
  std::size_t dirty_ = 0;     // documents whose diagnostics are yet to be published
  std::size_t workedOn_ = 0;  // the largest document or message handled since releaseMemory
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;
};

}  // namespace tuk::lsp
