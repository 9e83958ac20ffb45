// The NF-e's recipient and the card administrator of its payment lines, looked up in the registers.
// The recipient is searched among the note's parties only: suppliers send the goods of an entry
// note, clients receive those of an exit one.

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

#include "core/base/Erros.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::core::Variant;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::DataSet;

namespace {

// The person's whole row: the state, documents and address lie beyond the search columns.
bool LePessoa(std::int64_t codigo, DataSet& r) {
  TClasseBase p("TPessoa");
  // Evaluated left to right: a key of zero or less costs no read, and r is examined only after a
  // successful one.
  return codigo > 0 && p.Read(r, std::to_string(codigo)) && !r.IsEmpty();
}

// The icon whose hint is asked for only when the mouse rests on it, so it always shows the
// recipient of the moment.
class IconeDica : public QLabel {
 public:
  // The function runs whenever a hint is asked for, long after construction, so whatever it
  // captures must live as long as the icon.
  IconeDica(std::function<QString()> dica) : dica_(std::move(dica)) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      const QString t = dica_();
      // An empty text means there is no recipient, and a hint still on screen is taken away.
      if (t.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), t, this);
      // Handled here, so QLabel does not go on to show its own static tip.
      return true;
    }
    return QLabel::event(e);
  }

 private:
  std::function<QString()> dica_;
};

// Has no parent yet; adding it to a layout installed on a widget gives it one.
QToolButton* BotaoPesquisa(const char* nome) {
  auto* b = new QToolButton;
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(QStringLiteral("..."));
  return b;
}

}  // namespace

QWidget* TForm_Cadastro_NFe::MontaDestinatario(QLineEdit* codigo) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
  // editingFinished also fires when the box merely loses focus, so a note not being edited, an
  // empty box and "0" start no search. The search reports failure by throwing, and guarded keeps
  // that exception from passing through Qt's signal delivery.
  connect(codigo, &QLineEdit::editingFinished, this, [this, codigo] {
    qv::ui::guarded([this, codigo] {
      const std::string t(qv::text::Apara(StdStr(codigo->text())));
      if (Alterando && !t.empty() && t != "0") PesquisaDestinatario(t, false);
    });
  });
  auto* botao = BotaoPesquisa("btnPesquisaDestinatario");
  connect(botao, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { if (Alterando) PesquisaDestinatario(std::string(), true); }); });
  auto* icone = new IconeDica([this] { return HintDestinatario(); });
  icone->setObjectName(QStringLiteral("imgInfoDestinatario"));
  // The style's own icon: not every font has a glyph for an information sign.
  icone->setPixmap(icone->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(18, 18));
  h->addWidget(codigo, 1);
  h->addWidget(botao);
  h->addWidget(icone);
  return w;
}

// For callers that want an answer instead of an exception: guarded absorbs the error and achou
// stays false. The external code is compared as well because a search can end quietly with the old
// recipient in place. Asked for 0 while the note holds 12, the search just returns, and 12 != 0
// gives false.
bool TForm_Cadastro_NFe::PesquisaDestinatario(std::int64_t codigoExterno) {
  bool achou = false;
  qv::ui::guarded([&] {
    PesquisaDestinatario(std::to_string(codigoExterno), false);
    achou = InteiroCampo(cdsDados, "CODDESTINATARIO") > 0 && InteiroCampo(cdsDados, "CODIGOEXTERNO") == codigoExterno;
  });
  return achou;
}

// With botao true the typed code is ignored and the user picks from a list; otherwise the code is
// looked up directly. Both ways end in DestinatarioLido.
void TForm_Cadastro_NFe::PesquisaDestinatario(const std::string& codigo, bool botao) {
  // The recipient's fields are about to be written. Edit is called only from other states, so a
  // note being inserted remains an insertion.
  if (cdsDados.State() != qv::data::DataSetState::dsEdit && cdsDados.State() != qv::data::DataSetState::dsInsert)
    cdsDados.Edit();
  auto busca = BuscaDestinatarios(cdsDados);
  auto* caixa = findChild<QLineEdit*>(QStringLiteral("edCodDestinatario"));
  std::unique_ptr<TClasseBase> pessoa;
  if (botao) {
    pessoa = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    const auto numero = Variant(std::string(qv::text::Apara(codigo))).TryInt64();
    // Text that is not a number, or zero, only returns the focus to the box; the note keeps the
    // recipient it had.
    if (!numero || *numero == 0) {
      if (caixa) caixa->setFocus();
      return;
    }
    // Cleared before the read, so a code that finds nobody does not leave the previous party's
    // details for the hint to show.
    dadosDestinatario_ = {};
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*numero));
    // The whole row, read once: it is the one the recipient takes.
    DataSet r;
    // A successful read still has to bring a positive CODIGO, the key that the note stores.
    if (!busca->Read(r) || busca->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      if (caixa) caixa->setFocus();
      GravaCampo(cdsDados, "NOMEDESTINATARIO", Variant::Null());
      qv::core::gui::API::TelaEspera(false);
      throw qv::core::AppError("Atenção\nDestinatário não encontrado");
    }
    // The full row is already in hand, so this path skips the second read that a picked person
    // needs below.
    DestinatarioLido(r);
    return;
  }
  PesquisaDestinatario(std::move(pessoa));
}

void TForm_Cadastro_NFe::PesquisaDestinatario(std::unique_ptr<TClasseBase> destinatario) {
  // The caller's object goes with this frame whatever happens below.
  const std::unique_ptr<TClasseBase> pessoa = std::move(destinatario);
  // Null means that the pick was abandoned: the recipient stays as it was.
  if (!pessoa) return;
  const auto chave = pessoa->GetCampo("CODIGO").TryInt64().value_or(0);
  DataSet r;
  // Only the key is taken from the pick; the remaining columns come from this fresh read.
  if (chave <= 0 || !LePessoa(chave, r)) return;
  DestinatarioLido(r);
}

// The common end of the typed code, the pick and the builder's own read. It leaves without a word
// when there is no usable row, so callers that need certainty check CODDESTINATARIO afterwards.
void TForm_Cadastro_NFe::DestinatarioLido(DataSet& r) {
  if (!r.Active() || r.IsEmpty()) return;
  r.First();
  const auto chave = InteiroCampo(r, "CODIGO");
  if (chave <= 0) return;
  if (cdsDados.State() != qv::data::DataSetState::dsEdit && cdsDados.State() != qv::data::DataSetState::dsInsert)
    cdsDados.Edit();
  // The note is written first, then the cached details are refreshed, and the CFOPs are filtered
  // last, when both already describe the new party.
  GravaDestinatario(cdsDados, r);
  LeDestinatario(r);
  FiltraCfop();
  if (lcbCFOPNF_) lcbCFOPNF_->setFocus();
}

// Refills the cached details from a person's key without writing to the note. The first search
// only confirms that the person is among the note's allowed parties, and the second read brings
// the whole row. If either finds nothing, the cache stays untouched.
void TForm_Cadastro_NFe::PreencheRecordDadosDestinatario(std::int64_t codigo) {
  auto busca = BuscaDestinatarios(cdsDados);
  busca->SetFiltro("CODIGO", qv::core::tcIgual, Variant(codigo));
  DataSet r;
  if (codigo <= 0 || !busca->Read() || !LePessoa(codigo, r)) return;
  r.First();
  LeDestinatario(r);
}

// The state, CNPJ and taxpayer type are copies derived from dadosDestinatario_, so they are
// refreshed together with it.
void TForm_Cadastro_NFe::LeDestinatario(const DataSet& pessoa) {
  dadosDestinatario_ = LeDadosDestinatario(pessoa);
  ufDestinatario_ = dadosDestinatario_.UFMaiuscula();
  cnpjDestinatario_ = dadosDestinatario_.Cnpj;
  tipoContribuente_ = dadosDestinatario_.Contribuinte();
}

QString TForm_Cadastro_NFe::HintDestinatario() const {
  // The empty result is what makes the icon hide its hint.
  if (InteiroCampo(cdsDados, "CODDESTINATARIO") < 1) return {};
  const auto& d = dadosDestinatario_;
  std::string h = " Dados do Destinatário:\r\n";
  // The CPF line stands in whenever the CNPJ is empty, even if the CPF is empty too.
  h += d.Cnpj.empty() ? " - CPF: " + d.Cpf : " - CNPJ: " + d.Cnpj;
  // Pointers into the cached details, valid for the loop below. Empty values still get their line,
  // which shows what the register lacks.
  const std::pair<const char*, const std::string*> linhas[] = {
      {" - IE: ", &d.IE},
      {" - Suframa: ", &d.Suframa},
      {" - Fone: ", &d.Fone},
      {" - CEP: ", &d.CEP},
      {" - Logradouro: ", &d.Logradouro},
      {" - Complemento: ", &d.Complemento},
      {" - Número: ", &d.NumeroLogradouro},
      {" - Bairro: ", &d.Bairro},
      {" - Código Município: ", &d.CodigoMunicipio},
      {" - Município: ", &d.Municipio},
      {" - UF: ", &d.UF},
      {" - Código País: ", &d.CodigoPais},
      {" - País: ", &d.Pais},
  };
  for (const auto& [rotulo, valor] : linhas) h += std::string("\r\n") + rotulo + *valor;
  return QStr(h);
}

// ---------------------------------------------------------------- card administrator

QWidget* TForm_Cadastro_NFe::MontaAdministradora() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto* codigo = new QLineEdit;
  codigo->setObjectName(QStringLiteral("edtbtnCodAdministradora"));
  codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
  // An empty box starts no search, so wiping the code does not by itself remove the administrator
  // from the line; leaving the button's search without a choice does.
  qv::core::gui::AoInformarCodigo(codigo, [this, codigo] {
    const std::string t(qv::text::Apara(StdStr(codigo->text())));
    if (Alterando && !t.empty()) PesquisaAdministradora(t, false);
  });
  auto* botao = BotaoPesquisa("btnPesquisaAdministradora");
  connect(botao, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { if (Alterando) PesquisaAdministradora(std::string(), true); }); });
  auto* nome = new QLineEdit;
  // Neither this box nor the code box is bound to the payment line: PesquisaAdministradora copies
  // the values into them. The authorisation code below is bound.
  nome->setObjectName(QStringLiteral("edNomeAdministradora"));
  nome->setReadOnly(true);
  auto* rotulo = new QLabel(QStringLiteral("Bandeira do Cartão"));
  rotulo->setObjectName(QStringLiteral("lblAdministradora"));
  h->addWidget(rotulo);
  h->addWidget(codigo);
  h->addWidget(botao);
  h->addWidget(nome, 1);
  auto* rotuloAutorizacao = new QLabel(QStringLiteral("Cód. Autorização"));
  auto* autorizacao =
      qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtCodAutorizacao", cdsFormaPagamento, "CODAUTORIZACAO");
  h->addWidget(rotuloAutorizacao);
  h->addWidget(autorizacao, 1);
  // Labels are grouped with their editors so that MostraCamposPagamento hides or shows them
  // together.
  camposAdministradora_ = {rotulo, codigo, botao, nome};
  camposAutorizacao_ = {rotuloAutorizacao, autorizacao};
  autorizacao_ = autorizacao;
  return w;
}

void TForm_Cadastro_NFe::MostraCamposPagamento() {
  const auto& f = cdsFormaPagamento;
  // While the first line is being inserted the set can still count as empty, so the insert state
  // is accepted as a line too.
  const bool linha = f.Active() && (!f.IsEmpty() || f.State() == qv::data::DataSetState::dsInsert);
  const std::string tipo = linha ? TextoCampo(f, "TIPOPAGAMENTO") : std::string();
  const bool cartao = tipo == "03" || tipo == "04";
  // Type "03" shows both the administrator and the authorisation code, "17" the code alone, and
  // "99" only the other group. With no line the type is empty and all three groups are hidden.
  const bool autorizacao = cartao || tipo == "15" || tipo == "17";
  for (auto* w : camposAdministradora_) w->setVisible(cartao);
  for (auto* w : camposAutorizacao_) w->setVisible(autorizacao);
  for (auto* w : camposOutros_) w->setVisible(tipo == "99");
  // Alone on the row (a bank slip or PIX) the code takes the administrator's room; beside a card's
  // administrator it needs only an authorisation code's width.
  if (autorizacao_) {
    const int estreita = autorizacao_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 16;
    // The same editor serves all the types, so the limit set for a card has to be lifted again for
    // the others.
    autorizacao_->setMaximumWidth(cartao ? estreita : QWIDGETSIZE_MAX);
  }
}

void TForm_Cadastro_NFe::PesquisaAdministradora(const std::string& codigo, bool botao) {
  auto& linha = cdsFormaPagamento;
  // A line being entered keeps its entry open: it is posted by "Gravar", after its check.
  const bool emEntrada = linha.Active() && linha.State() != qv::data::DataSetState::dsBrowse;
  // A first line still being entered is accepted although nothing has been posted yet.
  if (!linha.Active() || (linha.IsEmpty() && !emEntrada))
    throw qv::core::AppError("Atenção\nInforme a forma de pagamento antes da administradora.");
  auto* caixa = findChild<QLineEdit*>(QStringLiteral("edtbtnCodAdministradora"));
  auto* nome = findChild<QLineEdit*>(QStringLiteral("edNomeAdministradora"));
  // Puts back in the boxes what the line now holds, replacing whatever the user typed. It has to
  // run after the writes to the line.
  auto mostra = [&] {
    if (caixa) caixa->setText(QStr(TextoCampo(linha, "CODIGOEXTERNOADM")));
    if (nome) nome->setText(QStr(TextoCampo(linha, "NOMEADMINISTRADORA")));
  };
  auto busca = qv::core::TClasseDeCima<qv::app::PapelAdministradora>::Cria();
  // Set before the two ways part, so the pick list and the typed code are both limited to active
  // administrators.
  busca->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  std::unique_ptr<TClasseBase> escolhida;
  if (botao) {
    escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
    // Leaving the search without a choice clears the administrator from the line, unlike the
    // recipient's search, where it changes nothing.
    if (!escolhida || escolhida->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      for (const char* c : {"CODADMINISTRADORA", "CODIGOEXTERNOADM", "NOMEADMINISTRADORA"})
        GravaCampo(linha, c, Variant::Null());
      // Decided by the state found on entry, not by the one the writes above left: a line that was
      // at rest is posted at once.
      if (!emEntrada) PostaEdicao(linha);
      mostra();
      if (caixa) caixa->setFocus();
      return;
    }
  } else {
    // A code of no active administrator is refused outright: a pick in a search opened here
    // would not be used anyway.
    const auto numero = Variant(std::string(qv::text::Apara(codigo))).TryInt64();
    if (numero) busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*numero), {}, true);
    if (!numero || !busca->Read() || busca->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      GravaCampo(linha, "NOMEADMINISTRADORA", Variant::Null());
      if (!emEntrada) PostaEdicao(linha);
      // The boxes and the focus are settled before the throw, since nothing after it runs.
      mostra();
      if (caixa) caixa->setFocus();
      throw qv::core::AppError("Atenção\nAdministradora não encontrada");
    }
    // After Read the search object itself holds the administrator found, so it takes the place of
    // a pick and both ways share the writes below.
    escolhida = std::move(busca);
  }
  GravaCampo(linha, "CODADMINISTRADORA", escolhida->GetCampo("CODIGO"));
  GravaCampo(linha, "CODIGOEXTERNOADM", escolhida->GetCampo("CODIGOEXTERNO"));
  GravaCampo(linha, "NOMEADMINISTRADORA", escolhida->GetCampo("DESCRICAO"));
  if (!emEntrada) PostaEdicao(linha);
  mostra();
  // A card line goes on with its authorisation code.
  if (auto* autorizacao = findChild<QLineEdit*>(QStringLiteral("edtCodAutorizacao"))) autorizacao->setFocus();
}

}  // namespace qv::nfe
