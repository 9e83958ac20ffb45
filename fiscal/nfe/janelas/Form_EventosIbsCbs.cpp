/*
 * Gathers an IBS/CBS event for one note, checks it, sends it and lists those sent before. The
 * event type drives the rest: EscolheTipo resets the item rows and shows the columns that type
 * needs, QuantidadeMudou works out the taxes when a quantity is typed, and Pedido turns the ticked
 * rows into a request. Enviar checks that request, hands it to the installed sender or to
 * TNFeUtils, then rereads the event list. Grid row r stands for linhas_[r] throughout, so the item
 * grid must keep its order, and preenchendo_ tells the window's own writes from the user's.
 */
#include "fiscal/nfe/janelas/Form_EventosIbsCbs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>

namespace qv::nfe {

using qv::core::gui::API;
using enum qv::core::TMensagem;
using namespace dfeConversao;

namespace eventos_janela_detail {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fixed to Brazil instead of taken from the system, so that what Numero writes Valor can read back
// whatever the machine's settings.
const QLocale& Brasil() {
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

// Fixed notation with the locale's separators: 1234.5 with 2 decimals becomes 1.234,50.
QString Numero(double v, int casas) { return Brasil().toString(v, 'f', casas); }

// What each event says, under its type.
const char* Explicacao(TpcnTpEvento t) {
  switch (t) {
    case tePagamentoIntegralIbsCbs:
      return "Informa que a operação da nota foi paga por inteiro: libera o crédito presumido do adquirente.";
    case tePerecimentoFornecedor:
      return "Bens perdidos, roubados ou perecidos no transporte contratado pela empresa (CIF): marque os itens, a "
             "quantidade perdida e o crédito das aquisições a estornar.";
    case teFornecimentoNaoRealizado:
      return "Pagamento antecipado sem o fornecimento: marque os itens e a quantidade não fornecida.";
    case teApropriacaoCredPres:
      return "Pede a apropriação do crédito presumido que a nota do fornecedor dá em cada item marcado.";
    case teConsumoPessoal:
      return "Itens da compra destinados a consumo pessoal, sem direito a crédito: marque-os, a quantidade e a nota "
             "emitida para o fornecimento (chave e item).";
    case tePerecimentoAdquirente:
      return "Bens perdidos, roubados ou perecidos no transporte contratado pela empresa (FOB): marque os itens e a "
             "quantidade perdida.";
    case teAceiteDebitoCredito:
      return "Aceita (ou não) o débito que a nota de crédito do fornecedor lança na apuração.";
    case teImobilizacaoItem:
      return "Itens integrados ao ativo imobilizado: marque-os e a quantidade imobilizada.";
    default:
      return "";
  }
}

// One sender for the whole process, empty until SetEnvio fills it. Enviar tests it for emptiness
// to choose between it and TNFeUtils, so an installed sender also serves windows opened later.
TForm_EventosIbsCbs::TEnvio& Envio() {
  static TForm_EventosIbsCbs::TEnvio f;
  return f;
}

}  // namespace eventos_janela_detail

namespace ejd = eventos_janela_detail;

void TForm_EventosIbsCbs::SetEnvio(TEnvio envio) { ejd::Envio() = std::move(envio); }

// linhas_ stays as received: it is what LimpaItens restores and what Enviar checks against, while
// typed values live only in the grid's cells.
TForm_EventosIbsCbs::TForm_EventosIbsCbs(bool doEmitente, std::string chave, std::int64_t codigoNFe,
                                         std::int64_t codigoNotaEntrada, std::vector<LinhaEventoIbsCbs> linhas,
                                         QWidget* parent)
    : QDialog(parent),
      doEmitente_(doEmitente),
      chave_(std::move(chave)),
      codigoNFe_(codigoNFe),
      codigoNotaEntrada_(codigoNotaEntrada),
      linhas_(std::move(linhas)) {
  setObjectName(QStringLiteral("Form_EventosIbsCbs"));
  setWindowTitle(doEmitente_ ? QStringLiteral("Eventos do IBS/CBS da NF-e (emitente)")
                             : QStringLiteral("Eventos do IBS/CBS da nota de entrada (destinatário)"));
  resize(1000, 600);
  auto* v = new QVBoxLayout(this);

  auto* topo = new QHBoxLayout;
  auto* nota = new QLabel(QStringLiteral("Chave da NF-e: ") + ejd::Q(chave_));
  nota->setObjectName(QStringLiteral("lbChave"));
  nota->setTextInteractionFlags(Qt::TextSelectableByMouse);
  topo->addWidget(nota, 1);
  topo->addWidget(new QLabel(QStringLiteral("Evento")));
  tipo_ = new QComboBox;
  tipo_->setObjectName(QStringLiteral("cbTipoEvento"));
  tipo_->setAccessibleName(QStringLiteral("Evento"));
  // The enum value travels as item data. Tipo reads it back and EscolheTipo searches by it, so a
  // type of the other side is not found and is refused there.
  for (const auto& t : TiposEventoIbsCbs())
    if (t.doEmitente == doEmitente_)
      tipo_->addItem(QString::fromLatin1(t.codigo) + " - " + QString::fromUtf8(t.nome), static_cast<int>(t.tipo));
  topo->addWidget(tipo_, 2);
  v->addLayout(topo);

  explicacao_ = new QLabel;
  explicacao_->setObjectName(QStringLiteral("lbExplicacao"));
  explicacao_->setWordWrap(true);
  v->addWidget(explicacao_);

  auto* linhaAceite = new QHBoxLayout;
  rotuloAceite_ = new QLabel(QStringLiteral("Débito da nota de crédito"));
  aceite_ = new QComboBox;
  aceite_->setObjectName(QStringLiteral("cbAceite"));
  aceite_->setAccessibleName(QStringLiteral("Débito da nota de crédito"));
  // Pedido goes by the item data, where 1 means accepted, but SetAceite goes by position, so the
  // accepted choice must stay first.
  aceite_->addItem(QStringLiteral("Aceito"), 1);
  aceite_->addItem(QStringLiteral("Não aceito"), 0);
  linhaAceite->addWidget(rotuloAceite_);
  linhaAceite->addWidget(aceite_);
  linhaAceite->addStretch(1);
  v->addLayout(linhaAceite);

  itens_ = new QTableWidget(static_cast<int>(linhas_.size()), cColunas);
  itens_->setObjectName(QStringLiteral("gdItens"));
  itens_->setAccessibleName(QStringLiteral("Itens da nota"));
  // The labels follow the Coluna enum, one for each value before cColunas; a new column needs its
  // label at the same position.
  itens_->setHorizontalHeaderLabels({"Enviar", "Item", "Produto", "Qtde. Nota", "Un.", "IBS Nota", "CBS Nota",
                                     "Quantidade", "IBS", "CBS", "BC Créd. Pres.", "Créd. Pres. IBS",
                                     "Créd. Pres. CBS", "Estorno IBS", "Estorno CBS", "Chave do Documento",
                                     "Item Doc."});
  preenchendo_ = true;
  for (int r = 0; r < static_cast<int>(linhas_.size()); ++r) {
    const auto& l = linhas_[static_cast<std::size_t>(r)];
    auto* marca = new QTableWidgetItem;
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    marca->setCheckState(Qt::Unchecked);
    itens_->setItem(r, cEnviar, marca);
    auto fixo = [&](int c, const QString& t) {
      auto* i = new QTableWidgetItem(t);
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      itens_->setItem(r, c, i);
    };
    fixo(cItem, QString::number(l.nItem));
    fixo(cProduto, ejd::Q(l.produto));
    PoeValor(r, cQtdeNota, l.quantidade, 4, false);
    fixo(cUnidade, ejd::Q(l.unidade));
    PoeValor(r, cIbsNota, l.vIBS, 2, false);
    PoeValor(r, cCbsNota, l.vCBS, 2, false);
    // The event's own figures start equal to the note's, so ticking a row without typing sends the
    // whole item. The read-only copies stay beside them for comparison.
    PoeValor(r, cQuantidade, l.quantidade, 4, true);
    PoeValor(r, cIbs, l.vIBS, 2, true);
    PoeValor(r, cCbs, l.vCBS, 2, true);
    // A line with no positive vBCCredPres shows vBC instead: 0 and 150 give 150,00.
    PoeValor(r, cBcCredPres, l.vBCCredPres > 0 ? l.vBCCredPres : l.vBC, 2, false);
    PoeValor(r, cCredPresIbs, l.vCredPresIBS, 2, false);
    PoeValor(r, cCredPresCbs, l.vCredPresCBS, 2, false);
    PoeValor(r, cEstornoIbs, 0, 2, true);
    PoeValor(r, cEstornoCbs, 0, 2, true);
    itens_->setItem(r, cChaveDoc, new QTableWidgetItem);
    itens_->setItem(r, cItemDoc, new QTableWidgetItem);
  }
  preenchendo_ = false;
  itens_->resizeColumnsToContents();
  v->addWidget(itens_, 3);
  // Only the quantity column starts a recalculation, so IBS or CBS edited by hand stands until the
  // quantity changes again. The call is guarded because Valor throws on text it cannot read.
  connect(itens_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (!preenchendo_ && i->column() == cQuantidade) qv::ui::guarded([&] { QuantidadeMudou(i->row()); });
  });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* enviar = new QPushButton(QStringLiteral("Enviar Evento"));
  enviar->setObjectName(QStringLiteral("btnEnviarEvento"));
  auto* fechar = new QPushButton(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addWidget(enviar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(enviar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Enviar(); }); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

  v->addWidget(new QLabel(QStringLiteral("Eventos enviados")));
  eventos_ = new QTableWidget(0, 7);
  eventos_->setObjectName(QStringLiteral("gdEventos"));
  eventos_->setAccessibleName(QStringLiteral("Eventos enviados"));
  eventos_->setHorizontalHeaderLabels({"Evento", "Seq.", "Data/Hora", "Status", "Motivo", "Protocolo", "Itens"});
  eventos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  eventos_->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
  v->addWidget(eventos_, 2);

  // Connected only now because filling the combo already changes its index, and EscolheTipo needs
  // the grid and labels to exist. The direct call below then does for the first type what the
  // signal does for later ones.
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] { EscolheTipo(Tipo()); });
  EscolheTipo(Tipo());
  RecarregaEventos();
}

TpcnTpEvento TForm_EventosIbsCbs::Tipo() const {
  return static_cast<TpcnTpEvento>(tipo_->currentData().toInt());
}

// Choosing a type discards ticks and typed quantities, even when it is the one already shown. If
// the combo shows another type, the nested call made by the signal does the work and this one
// returns, so the rows are reset once.
void TForm_EventosIbsCbs::EscolheTipo(TpcnTpEvento tipo) {
  const int i = tipo_->findData(static_cast<int>(tipo));
  if (i < 0) throw qv::core::AppError("Evento do IBS/CBS que não é deste lado da nota.");
  if (tipo_->currentIndex() != i) {
    tipo_->setCurrentIndex(i);  // comes back here through the signal
    return;
  }
  const auto* t = TipoEventoIbsCbsDe(tipo);
  LimpaItens();
  explicacao_->setText(QString::fromUtf8(ejd::Explicacao(tipo)));
  const bool aceite = tipo == teAceiteDebitoCredito;
  rotuloAceite_->setVisible(aceite);
  aceite_->setVisible(aceite);
  // A null t hides the grid, just as a type without items does.
  itens_->setVisible(t && t->comItens);
  // An appropriation swaps the quantity and tax columns for the presumed credit ones. The hidden
  // quantity still holds the note's value after LimpaItens, and Pedido passes it on.
  const bool credito = tipo == teApropriacaoCredPres;
  for (int c : {cQuantidade, cIbs, cCbs}) itens_->setColumnHidden(c, credito);
  for (int c : {cBcCredPres, cCredPresIbs, cCredPresCbs}) itens_->setColumnHidden(c, !credito);
  for (int c : {cEstornoIbs, cEstornoCbs}) itens_->setColumnHidden(c, tipo != tePerecimentoFornecedor);
  for (int c : {cChaveDoc, cItemDoc}) itens_->setColumnHidden(c, tipo != teConsumoPessoal);
}

// preenchendo_ must be up during the loop: rewriting the quantity would otherwise reach
// QuantidadeMudou, which ticks a row with a quantity above zero and so would undo the untick just
// made.
void TForm_EventosIbsCbs::LimpaItens() {
  preenchendo_ = true;
  for (int r = 0; r < itens_->rowCount(); ++r) {
    const auto& l = linhas_[static_cast<std::size_t>(r)];
    itens_->item(r, cEnviar)->setCheckState(Qt::Unchecked);
    PoeValor(r, cQuantidade, l.quantidade, 4, true);
    PoeValor(r, cIbs, l.vIBS, 2, true);
    PoeValor(r, cCbs, l.vCBS, 2, true);
    PoeValor(r, cEstornoIbs, 0, 2, true);
    PoeValor(r, cEstornoCbs, 0, 2, true);
  }
  preenchendo_ = false;
}

// linha is the grid row, not the item number. The new text goes through itemChanged like a typed
// one, which is how QuantidadeMudou comes to fill the taxes.
void TForm_EventosIbsCbs::MarcaItem(int linha, double quantidade) {
  itens_->item(linha, cEnviar)->setCheckState(Qt::Checked);
  itens_->item(linha, cQuantidade)->setText(ejd::Numero(quantidade, 4));
}

void TForm_EventosIbsCbs::SetAceite(bool aceite) { aceite_->setCurrentIndex(aceite ? 0 : 1); }

// Creates the cell on first use and updates it in place afterwards. Its writes fire itemChanged,
// so a caller that writes cQuantidade must raise preenchendo_ first.
void TForm_EventosIbsCbs::PoeValor(int linha, int coluna, double valor, int casas, bool editavel) {
  auto* i = itens_->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    itens_->setItem(linha, coluna, i);
  }
  i->setText(ejd::Numero(valor, casas));
  i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  i->setFlags(editavel ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

// A missing or empty cell counts as 0. The Brazilian reading comes first, so 1.234,56 gives
// 1234.56 and 1.234 gives 1234. Text it refuses, such as 12.5, is retried with commas turned into
// points and gives 12.5. Text that both readings refuse raises an error naming the column and the
// item.
double TForm_EventosIbsCbs::Valor(int linha, int coluna) const {
  const auto* i = itens_->item(linha, coluna);
  if (!i) return 0;
  QString t = i->text().trimmed();
  bool ok = false;
  double v = ejd::Brasil().toDouble(t, &ok);
  if (!ok) v = t.replace(',', '.').toDouble(&ok);
  if (!ok && !t.isEmpty())
    throw qv::core::AppError("Valor inválido na coluna " + itens_->horizontalHeaderItem(coluna)->text().toStdString() +
                             " do item " + itens_->item(linha, cItem)->text().toStdString() + ": " + t.toStdString());
  return v;
}

// The quantity is read before anything is written, so unreadable text throws with the taxes and
// the tick untouched. The figures from ParteDaLinha replace taxes edited by hand. A quantity of
// zero leaves the tick as it was.
void TForm_EventosIbsCbs::QuantidadeMudou(int linha) {
  const auto& l = linhas_[static_cast<std::size_t>(linha)];
  const double q = Valor(linha, cQuantidade);
  double vIBS = 0, vCBS = 0;
  ParteDaLinha(l, q, vIBS, vCBS);
  preenchendo_ = true;
  PoeValor(linha, cIbs, vIBS, 2, true);
  PoeValor(linha, cCbs, vCBS, 2, true);
  if (q > 0) itens_->item(linha, cEnviar)->setCheckState(Qt::Checked);
  preenchendo_ = false;
}

// Collects without checking limits, which is Enviar's part, though an unreadable number in a
// ticked row throws from Valor. A type without items returns with itens empty.
PedidoEventoIbsCbs TForm_EventosIbsCbs::Pedido() const {
  PedidoEventoIbsCbs p;
  p.tipo = Tipo();
  p.chave = chave_;
  p.codigoNFe = codigoNFe_;
  p.codigoNotaEntrada = codigoNotaEntrada_;
  p.aceite = aceite_->currentData().toInt() == 1;
  const auto* t = TipoEventoIbsCbsDe(p.tipo);
  if (!t || !t->comItens) return p;
  for (int r = 0; r < itens_->rowCount(); ++r) {
    if (itens_->item(r, cEnviar)->checkState() != Qt::Checked) continue;
    const auto& l = linhas_[static_cast<std::size_t>(r)];
    const double q = Valor(r, cQuantidade);
    auto item = ItemDoEvento(p.tipo, l, q);
    // The typed taxes are written over the item ItemDoEvento returned, so corrections made by hand
    // win. An appropriation keeps the item's own values because its tax columns are hidden.
    if (p.tipo != teApropriacaoCredPres) {
      item.vIBS = qv::data::Currency::FromDouble(Valor(r, cIbs));
      item.vCBS = qv::data::Currency::FromDouble(Valor(r, cCbs));
    }
    if (p.tipo == tePerecimentoFornecedor) {
      item.vIBSEstorno = qv::data::Currency::FromDouble(Valor(r, cEstornoIbs));
      item.vCBSEstorno = qv::data::Currency::FromDouble(Valor(r, cEstornoCbs));
    }
    if (p.tipo == teConsumoPessoal) {
      item.chaveReferenciada = qv::text::CaracteresChave(itens_->item(r, cChaveDoc)->text().toStdString());
      // An empty cell gives 0 here, which Enviar refuses as below 1.
      item.nItemReferenciado = static_cast<int>(std::lround(Valor(r, cItemDoc)));
    }
    p.itens.push_back(std::move(item));
  }
  return p;
}

// The checks stop at the first item that fails, with a message and nothing sent.
void TForm_EventosIbsCbs::Enviar() {
  const PedidoEventoIbsCbs p = Pedido();
  const auto* t = TipoEventoIbsCbsDe(p.tipo);
  if (t && t->comItens) {
    if (p.itens.empty()) {
      API::Mensagem("Marque ao menos um item da nota para o evento.", TmAviso);
      return;
    }
    for (std::size_t k = 0; k < p.itens.size(); ++k) {
      const auto& i = p.itens[k];
      // Dereferenced directly, so each item of the request must carry the nItem of a line in
      // linhas_.
      const auto& l = *std::find_if(linhas_.begin(), linhas_.end(), [&](const auto& x) { return x.nItem == i.nItem; });
      const std::string item = "Item " + std::to_string(i.nItem) + ": ";
      // An appropriation needs cCredPres filled for at least one of the two taxes. The limits
      // below are skipped, since they concern columns this type hides.
      if (p.tipo == teApropriacaoCredPres) {
        if (i.credIBS.cCredPres.empty() && i.credCBS.cCredPres.empty()) {
          API::Mensagem(item + "a nota não dá crédito presumido neste item.", TmAviso);
          return;
        }
        continue;
      }
      // The tiny margin absorbs floating-point noise, so the note's full quantity passes. The tax
      // check below allows half a cent: against 5.00 on the note, 5.00 passes and 5.01 is above
      // 5.005 and is refused.
      if (i.quantidade <= 0 || i.quantidade > l.quantidade + 1e-9) {
        API::Mensagem(item + "a quantidade deve ser maior que zero e no máximo a da nota.", TmAviso);
        return;
      }
      if (i.vIBS.ToDouble() > l.vIBS + 0.005 || i.vCBS.ToDouble() > l.vCBS + 0.005) {
        API::Mensagem(item + "o IBS e a CBS do evento não podem passar os do item na nota.", TmAviso);
        return;
      }
      if (p.tipo == teConsumoPessoal && (i.chaveReferenciada.size() != 44 || i.nItemReferenciado < 1)) {
        API::Mensagem(item + "informe a chave (44 dígitos) e o item da nota emitida para o consumo pessoal.",
                      TmAviso);
        return;
      }
    }
  }
  ResultadoEventoIbsCbs r;
  {
    // Confined to this block so that the notice is gone before the result message opens, and also
    // if the send throws.
    const qv::ui::EsperaAberta espera("Enviando o evento do IBS/CBS.");
    if (ejd::Envio())
      r = ejd::Envio()(p);
    else
      r = TNFeUtils(true, false).EnviarEventoIbsCbs(p);
  }
  RecarregaEventos();
  // Only a registered event clears the rows; after a refusal the ticks and values stay for
  // correction and another send.
  if (r.Registrado()) LimpaItens();
  if (r.Registrado())
    API::Mensagem("Evento registrado.\nSequência: " + std::to_string(r.sequencia) + "\nProtocolo: " + r.nProt, TmAviso);
  else
    API::Mensagem("Evento não registrado.\nStatus: " + std::to_string(r.cStat) + "\nMotivo: " + r.xMotivo, TmErro);
}

void TForm_EventosIbsCbs::RecarregaEventos() {
  const auto lidos = EventosIbsCbsDaNota(codigoNFe_, codigoNotaEntrada_);
  eventos_->setRowCount(static_cast<int>(lidos.size()));
  for (int r = 0; r < static_cast<int>(lidos.size()); ++r) {
    const auto& e = lidos[static_cast<std::size_t>(r)];
    const QString textos[] = {ejd::Q(e.tipo + " - " + e.nome), QString::number(e.sequencia), ejd::Q(e.dataHora),
                              QString::number(e.status), ejd::Q(e.motivo), ejd::Q(e.protocolo), ejd::Q(e.detalhe)};
    for (int c = 0; c < 7; ++c) {
      auto* i = new QTableWidgetItem(textos[c]);
      i->setToolTip(textos[c]);
      eventos_->setItem(r, c, i);
    }
  }
  // The list fits the window: the event's name and the answer are cut at a width of their own (whole in
  // their tips), the items take the rest.
  eventos_->resizeColumnsToContents();
  // The limit only narrows: a first column of 400 pixels becomes 260, one of 150 stays.
  for (const auto& [coluna, largura] : {std::pair{0, 260}, std::pair{4, 200}})
    if (eventos_->columnWidth(coluna) > largura) eventos_->setColumnWidth(coluna, largura);
}

namespace {

// exec returns only when the window closes, so the callers can keep it on the stack.
void Abre(TForm_EventosIbsCbs& w) {
  w.setWindowModality(Qt::ApplicationModal);
  w.exec();
}

}  // namespace

// The 0 passed below stands for the entered note's code, which an issued NF-e does not have here;
// the entry-side function does the reverse.
void AbreEventosIbsCbsDaNFe(QWidget* pai, std::int64_t codigo, const std::string& chave) {
  auto linhas = LinhasDaNFe(TNFeUtils::XMLArmazenado(codigo));
  if (linhas.empty()) throw qv::core::AppError("O XML autorizado da NF-e não foi encontrado.");
  TForm_EventosIbsCbs w(true, chave, codigo, 0, std::move(linhas), pai);
  Abre(w);
}

void AbreEventosIbsCbsDaNotaEntrada(QWidget* pai, std::int64_t codigo, const std::string& chave,
                                    std::vector<LinhaEventoIbsCbs> linhas) {
  if (qv::text::CaracteresChave(chave).size() != 44)
    throw qv::core::AppError("A nota de entrada não tem a chave de uma NF-e: os eventos do IBS/CBS são de NF-e.");
  TForm_EventosIbsCbs w(false, chave, 0, codigo, std::move(linhas), pai);
  Abre(w);
}

}  // namespace qv::nfe
