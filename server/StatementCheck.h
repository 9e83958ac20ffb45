#pragma once
// What a batch of the program's SQL may hold, read by PostgreSQL's own parser (libpg_query, the
// server's grammar as a library) and not by scanning the text: a comment, a string or a second
// statement hides nothing from it. Every statement of a batch is checked before any of it runs,
// so a refused batch leaves nothing behind.

#include "server/Database.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qvserver {

enum class Endpoint {
  // `consulta`: reads only. A SELECT without locks, writes or functions with side effects, or one of
  // the exact key and edit-lock forms the program composes (isKeyOrLockStatement).
  Consulta,
  // `executa`: SELECT, INSERT, UPDATE and DELETE, with the same functions refused.
  Executa,
};

// Whether a function of the schema's own (not PostgreSQL's, not an extension's) has this name, in
// this schema or, for an empty one, in any of the owner's. The functions a statement may call are an
// allow list: the built-ins the program's SQL uses and these; every other one is refused.
using OwnFunction = std::function<bool(const std::string& schema, const std::string& name)>;

// Throws StatementError (index, sqlstate 42501, or 42601 for a text the parser cannot read) for the
// first statement of the batch the endpoint does not run, with a Portuguese text naming the
// statement's place in the batch and, where it helps, the position in its text.
// A call that builds a text or an array of a size it is given (repeat, lpad, rpad, array_fill, a
// width in format) must be given a constant size within `maxText` bytes (the largest answer), and
// the system's catalogs are not read.
// A key is drawn from a sequence only where it is drawn once (SELECT nextval('seq'), an INSERT's
// VALUES, a range of the program's form), and a batch draws at most kMaxKeysPerBatch: the sequences
// are every company's, and a statement that drew keys for each row of a series would end them.
inline constexpr long long kMaxKeysPerBatch = 1000000;
void checkBatch(const std::vector<Statement>& batch, Endpoint endpoint, const OwnFunction& ownFunction,
                std::size_t maxText = 256u * 1024u * 1024u);

}  // namespace qvserver
