#pragma once
// Receivable titles made in numbers: instalments of a typed title, a renegotiation of open titles,
// monthly fees and annuities. Each builds its proposal first (for the window to show and edit) and
// writes it whole or not at all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance {

class TTituloReceber;

// One proposed title of a series.
struct TituloProposto {
  qv::data::Date vencimento;
  qv::data::Currency valor;
  std::int64_t cliente = 0;
  std::string nomeCliente;
  std::string numero;
  std::string descricao;
  int parcela = 0;
  int numParcelas = 0;
  bool marcado = true;
};

// ---- instalments of a typed title ----------------------------------------------------------
// The instalments of an unsaved title with NUMPARCELAS of at least 2: its VALOR split (or, with
// `valorParcela`, taken as each instalment's value), on the fixed-day schedule from VENCIMENTO.
struct ParcelamentoTitulo {
  qv::data::Currency valorTotal;
  std::vector<std::shared_ptr<TTituloReceber>> parcelas;
};
ParcelamentoTitulo GeraParcelas(const TTituloReceber& titulo, bool valorParcela, bool diaFixo, int dia);
// Inserts every instalment in one batch; "Erro ao gravar" with "Valor dos títulos difere do valor
// total" when they do not add up, or with the server's text when the batch fails.
void GravaParcelas(const ParcelamentoTitulo& p);

// ---- renegotiation -------------------------------------------------------------------------
// The new titles of a renegotiation worth `total` in `n` instalments from today + 30 days.
std::vector<TituloProposto> GeraParcelasRenegociacao(qv::data::Currency total, int n, qv::data::Date hoje,
                                                     bool diaFixo, int dia, std::int64_t cliente,
                                                     const std::string& nomeCliente);
// Writes off the open titles `antigos` as renegotiated and inserts the new ones with keys reserved
// in one call, plus the log row of both lists, in one batch. A title no longer open (received
// meanwhile on another workstation) refuses the whole renegotiation: nothing is written.
// Returns the new titles' codes.
std::vector<std::int64_t> GravaRenegociacao(const std::vector<std::int64_t>& antigos,
                                            const std::vector<TituloProposto>& novas, qv::data::Date hoje);
// The array text of the log row: {"501", "502"}.
std::string TextoArray(const std::vector<std::int64_t>& codigos);

// ---- monthly fees --------------------------------------------------------------------------
// One fee per client of the logged network marked to pay one, for month `mes` (1..12), ordered by
// due date; "Não existe clientes marcados com a opção de gerar mensalidade." when there is none.
std::vector<TituloProposto> GeraMensalidades(int mes, qv::data::Date hoje);
// How many clients of the logged network are marked to pay a monthly fee.
std::size_t ClientesGeraMensalidade();
// The marked fees in one INSERT; returns how many were written (0 writes nothing).
int GravaMensalidades(const std::vector<TituloProposto>& mensalidades, qv::data::Date hoje);

// ---- annuities -----------------------------------------------------------------------------
struct ClienteAnuidade {
  std::int64_t cliente = 0;
  std::int64_t codigoExterno = 0;
  std::string nome;
  int mes = 0;
  int dia = 0;
  qv::data::Currency valor;
  bool marcado = true;
};
// The clients of the logged network whose annuity falls in plan month `mes`.
std::vector<ClienteAnuidade> PesquisaClientesGeraAnuidade(int mes);
// Twelve titles per marked client after its plan month, in one INSERT. Clients that already have
// open annuity titles for those references are unmarked and skipped; nobody left raises the
// warning. Returns how many titles were written.
int GeraAnuidades(std::vector<ClienteAnuidade>& clientes, int mes, qv::data::Date hoje);

}  // namespace qv::finance
