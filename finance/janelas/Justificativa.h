#pragma once
// The justification a write-off asks for: at most 120 characters once trimmed.

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

namespace qv::data {
class DataSet;
}

namespace qv::finance {

// Asks in an input box titled `titulo` until the trimmed text fits 120 characters, warning with
// `aviso` each time it does not; nothing when the user cancels. The text comes back trimmed.
std::optional<QString> PedeJustificativa(const QString& titulo, const char* aviso);

// What a write-off of one listed row needs: the row's CODIGO and the user's justification.
struct BaixaPedida {
  std::int64_t codigo = 0;
  std::string justificativa;
};

// How a window refuses a row that is not open (STATUS other than "A"): a warning, or an error
// raised to the window's error guard.
enum class RecusaBaixa { Aviso, Erro };

// For the current row of `cds`: refuses it with `soAbertos` unless it is open, asks "Deseja
// realmente executar a operação?" and then the justification (`titulo`, `aviso`). Nothing when
// the list is empty, the row is refused or the user gives up.
std::optional<BaixaPedida> PedeBaixaDoAtual(qv::data::DataSet& cds, const char* soAbertos, RecusaBaixa recusa,
                                            const QString& titulo, const char* aviso);

}  // namespace qv::finance
