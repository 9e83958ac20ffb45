// The receivables window's marking of titles in its list: one or all, of one status and at most 200 at a
// time, and the buttons and totals that follow the marked titles. The window's actions build on it.

#include <QLabel>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "finance/janelas/PaginaTitulos.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/TituloReceber.h"

#include <algorithm>

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;

namespace selecao_titulo_detail {

// Both ways of marking test this limit, but the refusal message spells out 200 itself, so the two
// must change together.
constexpr int kLimiteMarcados = 200;

QString MoedaSelecao(Currency v) { return QString::fromStdString(receber::MoedaRodape(v)); }

}  // namespace selecao_titulo_detail

using namespace selecao_titulo_detail;

// Moves the list's cursor to the title when it is found. The search covers the rows read so far,
// so a title on a later page answers false.
bool TForm_cadastro_TituloReceber::Posiciona(std::int64_t codigo) {
  return codigo > 0 && cdsPesquisa.Active() && cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

// Toggles the focused title. The map of marked titles decides whether it is marked; the row's
// MARCADO column is a copy for the list. The refusals apply to marking alone, so a marked title
// can be unmarked even at the limit.
bool TForm_cadastro_TituloReceber::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
  const bool marcado = selecionados_.count(codigo) > 0;
  if (!marcado) {
    // With 199 marked one more is accepted and makes 200; the next attempt is refused before its
    // status is looked at.
    if (static_cast<int>(selecionados_.size()) >= kLimiteMarcados) {
      API::Mensagem("Só é permitido selecionar 200 títulos por vez", TmAviso);
      return false;
    }
    if (status != "R" && status != "A") {
      API::Mensagem("Só é permitido selecionar títulos em Aberto ou Recebido", TmAviso);
      return false;
    }
    // An empty selection status means nothing is marked yet, so the first title marked, open or
    // received, sets the status the others must match.
    if (!statusSelecao_.empty() && statusSelecao_ != status) {
      API::Mensagem(std::string("Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente "
                                "títulos em ") +
                        (statusSelecao_ == "A" ? "Aberto" : "Recebido"),
                    TmAviso);
      return false;
    }
    // The customer is kept beside the title so that the one-customer test needs no walk over the
    // list.
    selecionados_[codigo] = cdsPesquisa.FieldByName("CODCLIENTE").AsInteger();
    totalSelecionado_ += cdsPesquisa.FieldByName("VALOR").AsCurrency();
    statusSelecao_ = status;
  } else {
    selecionados_.erase(codigo);
    // The status is not cleared here even when this was the last mark; the button update below
    // does that, which frees the next mark to be of either status.
    totalSelecionado_ -= cdsPesquisa.FieldByName("VALOR").AsCurrency();
  }
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marcado ? "N" : "S"));
  cdsPesquisa.Post();
  AtualizaBotoes();
  AtualizaTotaisPesquisa();
  return true;
}

// Unlike marking one title, rows that do not qualify are passed over without a message. With
// nothing marked, the first open or received row decides the status: rows A, R, A end with the
// first and third marked.
void TForm_cadastro_TituloReceber::MarcarTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const qv::core::gui::EsperaAberta espera("Marcando registros.");
  // The grid catches up once, at the end, instead of at every row.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    // Titles already marked are skipped first, so their value is not added to the total twice.
    if (selecionados_.count(codigo)) continue;
    const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
    if (status != "A" && status != "R") continue;
    if (!statusSelecao_.empty() && statusSelecao_ != status) continue;
    // Leaving the loop here still reaches the code that turns the controls back on; a return would
    // leave the grid frozen.
    if (static_cast<int>(selecionados_.size()) >= kLimiteMarcados) break;
    selecionados_[codigo] = cdsPesquisa.FieldByName("CODCLIENTE").AsInteger();
    totalSelecionado_ += cdsPesquisa.FieldByName("VALOR").AsCurrency();
    statusSelecao_ = status;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("S"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.First();
  cdsPesquisa.EnableControls();
  AtualizaBotoes();
  AtualizaTotaisPesquisa();
}

void TForm_cadastro_TituloReceber::DesmarcarTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const qv::core::gui::EsperaAberta espera("Limpando registros selecionados.");
  // The focused row is remembered because the loop moves the cursor to the end; marking all, by
  // contrast, leaves the first row focused.
  const int atual = cdsPesquisa.RecNo();
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S") {
      cdsPesquisa.Edit();
      cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
      cdsPesquisa.Post();
    }
  cdsPesquisa.SetRecNo(atual);
  cdsPesquisa.EnableControls();
  selecionados_.clear();
  totalSelecionado_ = Currency();
  statusSelecao_.clear();
  AtualizaBotoes();
  AtualizaTotaisPesquisa();
}

// The codes come in ascending order, as the map keeps them, not in the order of the list or of
// marking.
std::vector<std::int64_t> TForm_cadastro_TituloReceber::Marcados() const {
  std::vector<std::int64_t> r;
  for (const auto& [titulo, cliente] : selecionados_) r.push_back(titulo);
  return r;
}

// Comparing with the first title's customer is enough: if none differs from it, they are all the
// same. An empty selection answers false.
bool TForm_cadastro_TituloReceber::DoisClientes() const {
  if (selecionados_.empty()) return false;
  const auto primeiro = selecionados_.begin()->second;
  return std::any_of(selecionados_.begin(), selecionados_.end(),
                     [primeiro](const auto& t) { return t.second != primeiro; });
}

// Must run after each change to the selection, and before the status is relied on again, because
// an emptied selection loses its status here. A receipt in progress turns off the buttons handled
// here.
void TForm_cadastro_TituloReceber::AtualizaBotoes() {
  if (selecionados_.empty()) statusSelecao_.clear();
  const int n = QtdeSelecionados();
  const std::string& s = statusSelecao_;
  const bool umCliente = !DoisClientes();
  if (btReceber_) btReceber_->setEnabled(!recebendo_ && n >= 1 && s == "A" && umCliente);
  // Grouping needs at least two open titles of one customer, while receiving accepts a single one.
  // The printed receipt below asks for received titles and sets no limit on customers.
  if (btAgrupar_) btAgrupar_->setEnabled(!recebendo_ && n >= 2 && s == "A" && umCliente);
  HabilitaEstorno();
  if (btRecibo_) btRecibo_->setEnabled(!recebendo_ && n >= 1 && s == "R");
  // The lookup by name is repeated only while the pointer is null, which also happens by itself if
  // the button is destroyed.
  if (!btExcluir_) btExcluir_ = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  if (!btEditar_) btEditar_ = findChild<QToolButton*>(QStringLiteral("BT_EDITAR"));
  for (QToolButton* b : {btExcluir_.data(), btEditar_.data()})
    if (b) b->setEnabled(!recebendo_ && n < 1);
}

// "Estornar" goes with the focused title, and only while no title is marked.
void TForm_cadastro_TituloReceber::HabilitaEstorno() {
  // The open and empty tests come first, so the status is read only when there is a current row.
  const bool focadoRecebido = cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() &&
                              cdsPesquisa.FieldByName("STATUS").AsString() == "R";
  if (btEstornar_) btEstornar_->setEnabled(!recebendo_ && ContaMarcados() <= 0 && focadoRecebido);
}

void TForm_cadastro_TituloReceber::AtualizaTotaisPesquisa() {
  // The total counts the whole search; the marked titles are among the rows read.
  if (selecionados_.empty()) totalSelecionado_ = Currency();
  lblTotal_->setText(QStringLiteral("Total a Receber") + MoedaSelecao(totaisPesquisa_.valor));
  lblSelecionado_->setText(QStringLiteral("Total Selecionado") + MoedaSelecao(totalSelecionado_));
  lblItens_->setText(QStringLiteral("Itens Selecionados ") + QString::number(selecionados_.size()));
  // The bar gets the rows read so far against the count of the whole search, and a closed list
  // counts as zero rows.
  if (barraPagina_)
    barraPagina_->Mostra(cdsPesquisa.Active() ? cdsPesquisa.RecordCount() : 0, totaisPesquisa_.quantidade);
}

}  // namespace qv::finance
