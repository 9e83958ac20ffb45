#pragma once
// What a batch of the program's SQL may hold, read by PostgreSQL's own parser (libpg_query, the
// server's grammar as a library) and not by scanning the text: a comment, a string or a second
// statement hides nothing from it. Every statement of a batch is checked before any of it runs,
// so a refused batch leaves nothing behind.

#include "server/Database.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

// A table's columns in their order, each with whether the database draws its key (a key of its
// network's count, or a sequence's default, an identity): an INSERT that leaves such a column out draws
// a key for every row it writes, and an UPDATE that sets it to DEFAULT one for every row it changes.
// Empty for a table the catalog does not hold.
struct TableColumn {
  std::string name;
  bool drawsKey = false;
  std::string sequence;  // the sequence its key was drawn from (the old key forms name it)
  bool primary = false;  // of the table's primary key
  // The table's schema and name as the catalog holds them (`format('%I.%I')`), whichever way the
  // statement wrote it; empty where the lookup does not tell.
  std::string relation;
  // Whether its key is one of its network's space (64 bits), not a code that stays short (a user's,
  // or a key narrower than 64 bits) drawn from its sequence.
  bool networkSpace = true;
  // A number of its company's counter the schema gives the rows inserted (sigilo.numero_de_tabela):
  // those written without one, or with `numberedAlways`, every row.
  bool numbered = false;
  bool numberedAlways = false;
};

// The column a key step of the table draws its keys for (nullptr for none): the primary key's column
// whose key the database draws, or else the first such column. A key step's key goes only there.
const TableColumn* keyStepColumn(const std::vector<TableColumn>& columns);

// A key step's table as written ("esquema.tabela", or a name the search path finds): its schema (empty
// when not given) and its name, each lower case unless quoted, as the catalog holds them.
std::pair<std::string, std::string> keyStepTable(const std::string& written);

using TableColumns = std::function<std::vector<TableColumn>(const std::string& schema, const std::string& table)>;

// Throws StatementError (index, sqlstate 42501, or 42601 for a text the parser cannot read) for the
// first statement of the batch the endpoint does not run, with a Portuguese text naming the
// statement's place in the batch and, where it helps, the position in its text.
// A call that builds a text or an array of a size it is given (repeat, lpad, rpad, array_fill, a
// width in format) must be given a constant size within `maxText` bytes (the largest answer), and
// the system's catalogs are not read.
// A key is drawn only where it is drawn once (SELECT nextval('seq'), an INSERT's VALUES, a range of
// the program's form), and a batch draws at most kMaxKeysPerBatch: a statement that drew keys for each
// row of anything the check cannot count would draw without a bound. The
// arms of a UNION, INTERSECT or EXCEPT (a recursive WITH's among them) are selects of their own, and
// a column's default draws where the INSERT or UPDATE that takes it runs (`columns`).
// A key column (one whose default draws a key) takes only its default, a draw of its own sequence, a
// chain's parameter bound to a key step of its table (in the column the step draws for,
// keyStepColumn), or a number, which the database takes only from the session's network's space; an
// UPDATE of one is refused.
inline constexpr long long kMaxKeysPerBatch = 1000000;

// What the server lets a batch do beyond its endpoint's kinds.
// Tables one batch may write in: the catalog holds some hundreds, and each is looked up.
inline constexpr std::size_t kMaxWriteTargets = 500;

struct CheckRules {
  std::size_t maxText = 256u * 1024u * 1024u;  // bytes of the largest answer
  // None: key columns are not looked at. May throw std::length_error, which refuses the statement
  // (54000) with its text.
  TableColumns columns;
  // Whether the client's statements may draw keys themselves (nextval, setval, set_range_generator,
  // chave_seguinte, the key forms of `consulta`). Off, every such call is refused wherever it sits and
  // keys come only from a chain's key step and the columns' defaults.
  bool clientDraws = true;
  // The session's network's key space: a key written as a number is one of its keys (its bits from
  // keySpaceShift up are its network's space), or the statement is refused. None: the database alone
  // holds it.
  std::optional<std::int64_t> keySpace;
  // The bits of a key below its space (its network's count), as the database's layout says
  // (sigilo.leiaute_das_chaves, read by the server at its start).
  int keySpaceShift = 0;
  // Where given, the keys the batch's writes draw by their key columns' defaults, by table (as the
  // catalog names it): as many as their texts tell, the rows of a VALUES list or of a series.
  std::map<std::string, long long>* defaultKeys = nullptr;
  // Where given, the rows of the batch's INSERTs its company's counter numbers (TableColumn::numbered), by
  // table as the catalog names it: those whose count their texts tell.
  std::map<std::string, long long>* numberedRows = nullptr;
};

// Answers the keys the batch's statements draw as far as their texts tell (key steps apart: the
// server draws and counts those itself).
long long checkBatch(const std::vector<Statement>& batch, Endpoint endpoint, const OwnFunction& ownFunction,
                     const CheckRules& rules = {});

}  // namespace qvserver
