/*
 * Supplies the pieces that payment-entry windows share: the list of kinds, the check of a line,
 * the deletion of lines, the totals box and a row of buttons. Nothing is kept between calls; each
 * function works on the datasets and widgets it is given. A window fills its list once, has
 * ConfereLinhaFormaPagamento approve the current line and then posts it itself.
 */
#include "fiscal/nfe/janelas/FormaPagamentoNFe.h"

#include <utility>

#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/ui/ErrorGuard.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace qv::nfe {

using qv::core::Variant;

void PreencheTiposPagamento(qv::data::DataSet& lista) {
  static constexpr std::pair<const char*, const char*> kTipos[] = {
      {"01", "Dinheiro"},
      {"02", "Cheque"},
      {"03", "Cartão de Crédito"},
      {"04", "Cartão de Débito"},
      {"05", "Crédito Loja"},
      {"10", "Vale Alimentação"},
      {"11", "Vale Refeição"},
      {"12", "Vale Presente"},
      {"13", "Vale Combustível"},
      {"15", "Boleto Bancário"},
      {"16", "Depósito Bancário"},
      {"17", "Pag. Instantâneo (PIX)"},
      {"18", "Transf. bancária/Cart. Digital"},
      {"19", "Prog. Fidelidade/Cashback/Créd. Virtual"},
      {"90", "Sem Pagamento"},
      {"99", "Outros"},
  };
  // The list is closed and its field definitions dropped first, so the same dataset can be filled
  // again without keeping earlier fields.
  lista.Close();
  lista.ClearFieldDefs();
  lista.AddFieldDef("CODIGO", qv::core::ftString, 2);
  lista.AddFieldDef("DESCRICAO", qv::core::ftString, 200);
  lista.CreateDataSet();
  for (const auto& [codigo, texto] : kTipos) {
    lista.Append();
    lista.FieldByName("CODIGO").SetValue(Variant(codigo));
    lista.FieldByName("DESCRICAO").SetValue(Variant(texto));
    lista.Post();
  }
  // Appending leaves the cursor on the last row, 99; this puts it back on 01.
  lista.First();
}

namespace {

// The wrong boxes of the current payment line, each line ending in CR LF; empty when it may be posted.
std::string LinhasFormaPagamentoInvalida(const qv::data::DataSet& linha, bool cartaoEOutros) {
  std::string linhas;
  const std::string tipo = TextoCampo(linha, "TIPOPAGAMENTO");
  if (tipo.empty()) linhas += " - Tipo Pg. \r\n";
  // Kind 90 is the one that may go without a value. For the others zero is refused as well as a
  // negative value, and a line with neither kind nor value gets both messages.
  if (tipo != "90" && !(ValorCampo(linha, "VALOR") > qv::data::Currency())) linhas += " - Valor. \r\n";
  if (!cartaoEOutros) return linhas;
  if (tipo == "03" || tipo == "04") {
    if (InteiroCampo(linha, "CODADMINISTRADORA") < 1) linhas += " - Administradora. \r\n";
    if (TextoCampo(linha, "CODAUTORIZACAO").empty()) linhas += " - Cód Autorização. \r\n";
  }
  if (tipo == "99") {
    // Counted in characters, untrimmed, as the user typed them.
    const auto* campo = linha.FindField("DESCRICAOOUTROS");
    const std::string texto = campo && !campo->IsNull() ? campo->AsString() : std::string();
    // QString counts UTF-16 units, not the bytes of the std::string: "Pé" takes three bytes in
    // UTF-8 but has size 2, so it passes the minimum. An empty description gets both messages, the
    // missing one and the length one.
    const auto tamanho = QString::fromStdString(texto).size();
    if (texto.empty()) linhas += " - Descrição Outros Obrigatória para forma de pagamento selecionada. \r\n";
    if (tamanho < 2 || tamanho > 60)
      linhas += " - Descrição Outros deve conter no mínimo 2 e no máximo 60 caracteres. \r\n";
  }
  return linhas;
}

}  // namespace

bool ConfereLinhaFormaPagamento(QWidget* janela, const qv::data::DataSet& linha, bool cartaoEOutros,
                                qv::core::TMensagem tipo) {
  const std::string linhas = LinhasFormaPagamentoInvalida(linha, cartaoEOutros);
  if (linhas.empty()) return true;
  // A window without a combo of this name still gets the message, only without the focus change.
  if (auto* e = janela->findChild<QWidget*>(QStringLiteral("lcbTipoPagamento"))) e->setFocus();
  qv::core::gui::API::Mensagem(std::string("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r") +
                                   linhas,
                               tipo);
  return false;
}

void ExcluiFormasPagamento(qv::data::DataSet& formas, bool todas) {
  using qv::core::gui::API;
  // Checked before any question, so the user is not asked to confirm deleting something that is
  // not there.
  if (formas.IsEmpty()) {
    API::Mensagem("Não existe forma de pagamento a ser excluída!", qv::core::TmAviso);
    return;
  }
  if (!todas && API::Mensagem("Deseja excluir a forma de pagamento selecionada?", qv::core::TmConfirma))
    formas.Delete();
  if (todas && API::Mensagem("Deseja excluir todas as formas de pagamento?", qv::core::TmConfirma))
    formas.EmptyDataSet();
}

// The total follows the dataset, but the received and remaining boxes are bound to nothing: the
// window must write them again whenever the lines change. The box is returned without a parent, so
// the caller has to place it in a layout.
QWidget* MontaTotaisFormaPagamento(qv::data::DataSet& dados, QLineEdit*& recebido, QLineEdit*& restante) {
  using namespace qv::core::gui;
  auto* totais = new QGroupBox(QStringLiteral("Totalizadores"));
  totais->setObjectName(QStringLiteral("gbTotaisFormaPagamento"));
  auto* t = new QHBoxLayout(totais);
  auto* total = EditorLigado<DbNumberEdit>("edTotalNotaForma", dados, "TOTALNOTA");
  total->setReadOnly(true);
  recebido = new QLineEdit;
  recebido->setObjectName(QStringLiteral("edTotalRecebido"));
  restante = new QLineEdit;
  restante->setObjectName(QStringLiteral("edTotalRestante"));
  for (auto* e : {recebido, restante}) {
    e->setReadOnly(true);
    MostraComoDinheiro(e);
  }
  t->addWidget(new QLabel(QStringLiteral("Total Nota")));
  t->addWidget(total);
  t->addWidget(new QLabel(QStringLiteral("Total Recebido")));
  t->addWidget(recebido);
  t->addWidget(new QLabel(QStringLiteral("Total Restante")));
  t->addWidget(restante);
  return totais;
}

QWidget* LinhaBotoes(QWidget* dono,
                     std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> lista) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (const auto& [nome, texto, acao] : lista) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    // The action is captured by value because the initializer list is gone once this function
    // returns, long before a click. With `dono` as context, the connection ends when that object
    // is destroyed.
    QObject::connect(b, &QPushButton::clicked, dono, [acao] { qv::ui::guarded(acao); });
    h->addWidget(b);
  }
  h->addStretch(1);
  return w;
}

}  // namespace qv::nfe
