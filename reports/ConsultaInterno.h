#pragma once
// Helpers shared by the member families of TConsulta (not part of its interface).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::reports {
class TConsulta;
}

namespace qv::reports::interno {

// Runs a read whose answer is needed now. The read batch queues only its owner thread's reads, so
// while it is open the read runs on a thread of its own and is sent at once.
inline void RodaAgora(const std::function<void()>& fn) {
  if (!qv::core::GatewaySQL().EmTransacaoConsulta()) {
    fn();
    return;
  }
  std::exception_ptr erro;
  std::thread t([&] {
    try {
      fn();
    } catch (...) {
      erro = std::current_exception();
    }
  });
  t.join();
  if (erro) std::rethrow_exception(erro);
}

inline std::string Empresa() { return std::to_string(qv::core::SessaoAtiva().IDEmpresa()); }
inline std::string Rede() { return std::to_string(qv::core::SessaoAtiva().IDRede()); }

// A date parameter in the workstation's short form ("dd/mm/yyyy", read by the server's DMY style),
// quoted; the zero date is NULL.
inline std::string DataSQL(qv::data::Date d) { return d.IsZero() ? "NULL" : "'" + d.ToString() + "'"; }

// A value member's run: the statement (upper-cased first when asked) is converted and read at once,
// on a fresh query object, into the member's own dataset.
void LeDados(TConsulta& self, const std::string& sql, bool maiusculas, qv::data::DataSet& ds);
// The first column of the first row as an integer (a count or a key, so 64-bit); 0 without rows.
std::int64_t LeInteiro(TConsulta& self, const std::string& sql, bool maiusculas);

}  // namespace qv::reports::interno
