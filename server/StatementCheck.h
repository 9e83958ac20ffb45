#pragma once
// What a batch of the program's SQL may hold, read by PostgreSQL's own parser (libpg_query, the
// server's grammar as a library) and not by scanning the text: a comment, a string or a second
// statement hides nothing from it. Every statement of a batch is checked before any of it runs,
// so a refused batch leaves nothing behind.

#include "server/Database.h"

#include <cstddef>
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

// Throws StatementError (index, sqlstate 42501, or 42601 for a text the parser cannot read) for the
// first statement of the batch the endpoint does not run, with a Portuguese text naming the
// statement's place in the batch and, where it helps, the position in its text.
void checkBatch(const std::vector<Statement>& batch, Endpoint endpoint);

}  // namespace qvserver
