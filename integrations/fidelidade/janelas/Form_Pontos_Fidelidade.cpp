/*
 * Runs the points entry and the redemption as one dialog, with baixa_ deciding the texts, the
 * checks and the request sent. Choosing a client stores the key and then fetches the balance,
 * which the confirmation hands to the checks along with the typed values. Only an entry that
 * passes them is turned into a request body and posted, and the window closes only after that post
 * succeeds. The expiry controls are created for the points entry alone, so their pointers stay
 * null in a redemption.
 */
#include "integrations/fidelidade/janelas/Form_Pontos_Fidelidade.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/Pesquisa.h"
#include "integrations/fidelidade/ClienteFidelidade.h"
#include "integrations/fidelidade/janelas/UtilJanelasFidelidade.h"
#include "platform/text/Inteiro.h"

namespace qv::fidelidade {

namespace {

// Both windows warn under the points entry's title.
constexpr const char* kTituloAviso = "Inserir pontos de fidelidade";

// The date field's blank: its lowest date, shown as nothing.
const QDate kSemData(1900, 1, 1);

// The rule for the proposed date lives in ExpiracaoProposta, which works with std::chrono dates;
// this only converts to them and back. The casts are needed because month and day are built from
// unsigned and convert back only explicitly.
QDate Proposta(QDate hoje) {
  using namespace std::chrono;
  const year_month_day d{year{hoje.year()}, month{static_cast<unsigned>(hoje.month())},
                         day{static_cast<unsigned>(hoje.day())}};
  const auto p = cliente::ExpiracaoProposta(d);
  return QDate(static_cast<int>(p.year()), static_cast<int>(static_cast<unsigned>(p.month())),
               static_cast<int>(static_cast<unsigned>(p.day())));
}

}  // namespace

// Builds the form for either window. hoje is supplied by the caller, and both the proposed expiry
// and the "Hoje" button work from it instead of reading the clock again.
TForm_Pontos_Fidelidade::TForm_Pontos_Fidelidade(QWidget* dono, bool baixa, QDate hoje)
    : QDialog(dono), baixa_(baixa), hoje_(hoje) {
  setObjectName(baixa ? "Form_Baixa_Pontos_Fidelidade" : "Form_Cadastro_Pontos_Fidelidade");
  setWindowTitle(QString::fromUtf8(baixa ? "Baixar pontos fidelidade" : "Inserir pontos de fidelidade"));
  resize(520, 420);

  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(Titulo(this, baixa ? "Baixar pontos" : "Inserir pontos"));

  auto* form = new QFormLayout;
  auto* linhaCliente = new QHBoxLayout;
  edtCodCliente_ = new QLineEdit(this);
  edtCodCliente_->setObjectName("edtCodCliente");
  edtCodCliente_->setMaximumWidth(110);
  edtCodCliente_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,12})"), edtCodCliente_));
  auto* btnPesquisa = new QToolButton(this);
  btnPesquisa->setObjectName("btnPesquisaCliente");
  btnPesquisa->setText("...");
  btnPesquisa->setToolTip(QString::fromUtf8("Pesquisar cliente"));
  edtNomeCliente_ = new QLineEdit(this);
  edtNomeCliente_->setObjectName("edtNomeCliente");
  edtNomeCliente_->setReadOnly(true);
  edtNomeCliente_->setFocusPolicy(Qt::NoFocus);
  linhaCliente->addWidget(edtCodCliente_);
  linhaCliente->addWidget(btnPesquisa);
  linhaCliente->addWidget(edtNomeCliente_, 1);
  form->addRow(QString::fromUtf8("Cliente"), linhaCliente);

  edtPontos_ = new QLineEdit(this);
  edtPontos_->setObjectName("edtPontos");
  edtPontos_->setMaximumWidth(140);
  // Lets through a leading minus and up to nine digits, but also an empty text or a lone "-".
  // Those are not numbers, so Confirma has to handle a failed conversion.
  edtPontos_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(-?\d{0,9})"), edtPontos_));
  form->addRow(QString::fromUtf8("Pontos"), edtPontos_);

  if (!baixa) {
    auto* linhaData = new QHBoxLayout;
    chkExpirar_ = new QCheckBox(QString::fromUtf8("Expirar em"), this);
    chkExpirar_->setObjectName("chkExpirar");
    // Ticked before the signal is connected, so ExpirarMudou does not run while edtDataExpiracao_
    // is still null.
    chkExpirar_->setChecked(true);
    edtDataExpiracao_ = new qv::core::gui::DateEdit(this);
    edtDataExpiracao_->setObjectName("edtDataExpiracao");
    // Its caption is the check box beside it; the name is the one its warning uses.
    edtDataExpiracao_->setAccessibleName(QString::fromUtf8("Data de expiração"));
    edtDataExpiracao_->setDisplayFormat("dd/MM/yyyy");
    edtDataExpiracao_->setCalendarPopup(true);
    // Qt shows the special text only when the date equals the minimum, so the minimum has to be
    // kSemData itself for the field to look blank. The other code tests for that same date to know
    // that none was given.
    edtDataExpiracao_->setMinimumDate(kSemData);
    edtDataExpiracao_->setSpecialValueText(" ");
    edtDataExpiracao_->setDate(Proposta(hoje_));
    auto* limpar = new QToolButton(this);
    limpar->setObjectName("btnLimparData");
    limpar->setText(QString::fromUtf8("Limpar"));
    auto* hojeBtn = new QToolButton(this);
    hojeBtn->setObjectName("btnHoje");
    hojeBtn->setText(QString::fromUtf8("Hoje"));
    linhaData->addWidget(chkExpirar_);
    linhaData->addWidget(edtDataExpiracao_);
    linhaData->addWidget(limpar);
    linhaData->addWidget(hojeBtn);
    linhaData->addStretch(1);
    form->addRow(QString(), linhaData);
    connect(chkExpirar_, &QCheckBox::toggled, this, [this](bool m) { ExpirarMudou(m); });
    connect(limpar, &QToolButton::clicked, this, [this] {
      // Read-only stops the user's typing but not setDate, so both buttons must check it
      // themselves or they would change the date while the expiry is switched off.
      if (!edtDataExpiracao_->isReadOnly()) edtDataExpiracao_->setDate(kSemData);
    });
    connect(hojeBtn, &QToolButton::clicked, this, [this] {
      if (!edtDataExpiracao_->isReadOnly()) edtDataExpiracao_->setDate(hoje_);
    });
  }

  edtObservacao_ = new QPlainTextEdit(this);
  edtObservacao_->setObjectName("edtObservacao");
  // Tab moves on to the next field instead of being typed into the note.
  edtObservacao_->setTabChangesFocus(true);
  form->addRow(QString::fromUtf8("Observação"), edtObservacao_);
  raiz->addLayout(form, 1);

  lblSaldo_ = new QLabel(this);
  lblSaldo_->setObjectName("lblSaldo");
  lblSaldo_->setVisible(false);
  QFont fs = lblSaldo_->font();
  fs.setBold(true);
  lblSaldo_->setFont(fs);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblSaldo_, 1);
  auto* confirmar = Botao(this, "btnConfirmar", "Confirmar");
  rodape->addWidget(confirmar);
  raiz->addLayout(rodape);

  // An emptied code forgets the client; other text is searched without forcing the look-up, which
  // is what the button asks for.
  qv::core::gui::AoInformarCodigo(edtCodCliente_, [this] {
    if (edtCodCliente_->text().trimmed().isEmpty())
      SemCliente();
    else
      Guarda([&] { PesquisaCliente(edtCodCliente_->text(), false); });
  });
  connect(btnPesquisa, &QToolButton::clicked, this, [this] { Guarda([&] { PesquisaCliente({}, true); }); });
  connect(confirmar, &QPushButton::clicked, this, [this] { Confirma(); });
  qv::core::gui::EnterComoTab(this);
}

// Unticking locks the field and blanks it. Ticking again brings back the proposed date, not the
// one that was there before.
void TForm_Pontos_Fidelidade::ExpirarMudou(bool marcado) {
  edtDataExpiracao_->setReadOnly(!marcado);
  edtDataExpiracao_->setDate(marcado ? Proposta(hoje_) : kSemData);
}

// The key and the balance are cleared together, so a balance never outlives the client it belonged
// to.
void TForm_Pontos_Fidelidade::SemCliente() {
  cliente_ = 0;
  saldo_ = 0;
  edtCodCliente_->clear();
  edtNomeCliente_->clear();
  lblSaldo_->setVisible(false);
}

// Looks a client up and fills in the code, name and balance. When no one is found or chosen, the
// earlier client is dropped as well, so a confirmation cannot go to someone no longer on screen.
void TForm_Pontos_Fidelidade::PesquisaCliente(const QString& texto, bool porBotao) {
  lblSaldo_->setVisible(false);
  bool ok = false;
  // Text that is no number, including the empty text passed by the button, is searched as code 0.
  const qint64 codigo = texto.trimmed().toLongLong(&ok);
  // Only clients are found, by code and in the look-up alike.
  const auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", ok ? codigo : 0, porBotao);
  if (!pessoa) {
    SemCliente();
    return;
  }
  // CODIGO is the key sent with the movement, while CODIGOEXTERNO is the code people type and the
  // one the balance is searched by. The key must be stored before MostraSaldo, which compares the
  // service's rows with it.
  cliente_ = pessoa->GetCampo("CODIGO").TryInt64().value_or(0);
  const std::string externo = pessoa->GetCampo("CODIGOEXTERNO").AsString();
  edtCodCliente_->setText(QString::fromStdString(externo));
  edtNomeCliente_->setText(QString::fromStdString(pessoa->GetCampo("NOME").AsString()));
  MostraSaldo(pessoa->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0));
}

void TForm_Pontos_Fidelidade::MostraSaldo(long long codigo) {
  lblSaldo_->setVisible(true);
  // Stays 0 if no row belongs to the client, which then reads "Saldo Atual: 0 pts".
  saldo_ = 0;
  // The search by code may also find a document with those digits: the balance is the chosen client's.
  for (const auto& p : cliente::TFidelizacaoClienteService::New().filterBalance(std::to_string(codigo)).data)
    if (p.personId == cliente_) saldo_ = p.points;
  lblSaldo_->setText(QString::fromUtf8("Saldo Atual: ") + QString::number(saldo_) + " pts");
  // Blue is for a balance above zero; zero and negative balances are red.
  lblSaldo_->setStyleSheet(saldo_ > 0 ? "color: rgb(62, 109, 181);" : "color: red;");
}

// Gathers the form into one record, has it checked, and posts it if nothing is wrong. The record
// carries the quantity both as typed and as a number, with 0 standing in when the text does not
// convert: "-" gives quantidade "-" and pontos 0.
void TForm_Pontos_Fidelidade::Confirma() {
  cliente::TLancamentoPontos l;
  l.cliente = cliente_;
  l.quantidade = edtPontos_->text().toStdString();
  bool ok = false;
  const double quantidade = edtPontos_->text().trimmed().toDouble(&ok);
  l.pontos = ok ? quantidade : 0;
  l.observacao = edtObservacao_->toPlainText().toStdString();
  l.saldo = static_cast<double>(saldo_);
  // The check box and the date field are null in a redemption, so they may be read only here.
  if (!baixa_) {
    l.expira = chkExpirar_->isChecked();
    // A ticked box over a blank date gives expira true and temData false, which lets the check
    // tell a missing date from no expiry.
    l.temData = edtDataExpiracao_->date() != kSemData;
  }
  const auto erros = baixa_ ? cliente::ValidaBaixa(l) : cliente::ValidaPontos(l);
  if (!erros.empty()) {
    std::string texto;
    // Joins the messages with line breaks between them, so everything to be corrected appears in a
    // single box.
    for (const auto& e : erros) texto += (texto.empty() ? "" : "\n") + e;
    qv::core::gui::API::CaixaMensagem(texto, kTituloAviso, {"OK"}, qv::core::TMensagem::TmAdvertencia);
    return;
  }
  // The window closes once the service took the movement; a refusal is shown over it, with
  // everything typed kept for another try.
  bool lancado = false;
  Guarda([&] {
    std::string corpo;
    if (baixa_) {
      // A redemption is sent as a whole number, so the double is rounded before it is narrowed;
      // the points entry passes its double on unchanged.
      corpo = cliente::CorpoBaixa(cliente_, l.observacao, qv::text::Estreito<long long>(std::round(l.pontos), "Pontos"));
    } else {
      // Left empty when the box is unticked, which is how CorpoPontos is told that the points have
      // no expiry.
      std::optional<std::string> expira;
      if (l.expira) {
        const QDate d = edtDataExpiracao_->date();
        using namespace std::chrono;
        expira = cliente::ExpiracaoFimDoDia(year_month_day{year{d.year()}, month{static_cast<unsigned>(d.month())},
                                                           day{static_cast<unsigned>(d.day())}});
      }
      corpo = cliente::CorpoPontos(cliente_, l.observacao, expira, l.pontos);
    }
    cliente::TFidelizacaoClienteService::New().SalvaPontosFidelidade(corpo);
    // Must stay the last step: an exception from building the body or from the service skips it,
    // and the window then remains open.
    lancado = true;
  });
  if (lancado) accept();
}

}  // namespace qv::fidelidade
