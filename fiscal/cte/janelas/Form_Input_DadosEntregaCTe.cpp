/*
 * Asks for the details of a CT-e's delivery, or of a failed attempt at it, and returns them to the
 * caller. PedeDadosEntrega copies its structure into the dialog's public properties, runs it, and
 * copies the answers back only when Confirma is set. The properties and the editors are two copies
 * of the same data: exec moves properties to editors, and ValidaDadosEntrega moves them back
 * before checking. TipoDados equal to 1 selects the failed attempt, which changes both the visible
 * rows and the required fields, so it must be set before exec.
 */
#include "fiscal/cte/janelas/Form_Input_DadosEntregaCTe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/EditorDataHora.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

#include <array>
#include <memory>

namespace qv::cte {

using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Holds the replacement for the image dialog, shared by the whole process. While it is empty,
// SelecionaImagem opens the real dialog; otherwise it is called with the starting folder and
// returns the chosen path.
std::function<std::string(const std::string&)>& EscolheImagem() {
  static std::function<std::string(const std::string&)> f;
  return f;
}

// The reasons of a failed attempt in the order of their codes (0 to 3).
constexpr std::array<const char*, 4> kMotivos = {"Não Encontrado", "Recusado", "Inexistente", "Outros"};

// Sets the accessible name separately because rows built from a layout, such as those of ComBotao,
// give the editor no label as its buddy.
QLineEdit* Editor(const char* nome, const char* legenda, bool maiusculas = false) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setAccessibleName(QString::fromUtf8(legenda));
  if (maiusculas) qv::core::gui::Maiusculas(e);
  return e;
}

// Text made only of blanks counts as missing, since it is trimmed before the test.
bool Vazio(const std::string& s) { return qv::text::Apara(s).empty(); }

// The line `legenda` of the form: the editor and its "..." button, which it answers.
QPushButton* ComBotao(QFormLayout* f, const char* legenda, QLineEdit* editor, const char* nome, const char* acessivel) {
  auto* botao = new QPushButton(QStringLiteral("..."));
  botao->setObjectName(QString::fromLatin1(nome));
  botao->setAccessibleName(QString::fromUtf8(acessivel));
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
  // press one instead of moving to the next field.
  botao->setAutoDefault(false);
  botao->setFixedWidth(32);
  auto* linha = new QHBoxLayout;
  linha->addWidget(editor, 1);
  linha->addWidget(botao);
  f->addRow(QString::fromUtf8(legenda), linha);
  return botao;
}

}  // namespace

void TForm_Input_DadosEntregaCTe::SetEscolheImagem(std::function<std::string(const std::string&)> f) {
  EscolheImagem() = std::move(f);
}

TForm_Input_DadosEntregaCTe::TForm_Input_DadosEntregaCTe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_DadosEntregaCTe"));
  setWindowTitle(QStringLiteral("Dados de Entrega Ct-e"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  auto linha = [f](const char* legenda, QWidget* campo) { f->addRow(QString::fromUtf8(legenda), campo); };

  edChaveCte_ = Editor("edtChaveCte", "Chave de Acesso Cte");
  edChaveCte_->setReadOnly(true);
  linha("Chave de Acesso Cte", edChaveCte_);
  edCpfCnpj_ = Editor("edtCpfCnpjEmitente", "Cnpj/Cpf Emitente");
  edCpfCnpj_->setReadOnly(true);
  linha("Cnpj/Cpf Emitente", edCpfCnpj_);

  edData_ = API::EditorData("edtDataEntrega");
  edData_->setAccessibleName(QStringLiteral("Data Entrega"));
  edHora_ = new qv::core::gui::TimeEdit;
  edHora_->setObjectName(QStringLiteral("edtHoraEntrega"));
  edHora_->setAccessibleName(QStringLiteral("Hora Entrega"));
  edHora_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  auto* quando = new QHBoxLayout;
  quando->addWidget(edData_);
  auto* rotuloHora = new QLabel(QStringLiteral("Hora Entrega"));
  rotuloHora->setBuddy(edHora_);
  quando->addWidget(rotuloHora);
  quando->addWidget(edHora_);
  quando->addStretch(1);
  f->addRow(QStringLiteral("Data Entrega"), quando);

  edNome_ = Editor("edtNomeRecebedor", "Nome Recebedor", true);
  edNome_->setMaxLength(60);
  linha("Nome Recebedor", edNome_);
  edDocumento_ = Editor("edtNumeroDoc", "Número Doc. (Sem Ponto)", true);
  edDocumento_->setMaxLength(20);
  linha("Número Doc. (Sem Ponto)", edDocumento_);

  // Only the key's digits: a letter is no NF-e key.
  edChaveNFe_ = Editor("edtChaveNFeReferencia", "NF-e de Referência");
  edChaveNFe_->setMaxLength(44);
  // The pattern accepts any length up to 44 so that a key can be typed digit by digit; that it is
  // complete is checked only on confirmation.
  edChaveNFe_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,44}")), edChaveNFe_));
  auto* pesquisa = ComBotao(f, "NF-e de Referência", edChaveNFe_, "btnPesquisaNFe", "Pesquisar NF-e de Referência");
  edImagem_ = Editor("edtCaminhoImagemReferencia", "Imagem de Referência");
  edImagem_->setReadOnly(true);
  auto* procura =
      ComBotao(f, "Imagem de Referência", edImagem_, "btnSelecionaImagem", "Selecionar Imagem de Referência");
  v->addLayout(f);

  auto* grupo = new QGroupBox(QStringLiteral("Motivo Insucesso"));
  grupo->setObjectName(QStringLiteral("rgMotivoInsucesso"));
  auto* opcoes = new QHBoxLayout(grupo);
  motivo_ = new QButtonGroup(this);
  // The button's id is its index in kMotivos, and so the reason's code: checking "Recusado" makes
  // checkedId return 1. Reordering the array would change the codes handed to the caller.
  for (int i = 0; i < static_cast<int>(kMotivos.size()); ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(kMotivos[static_cast<std::size_t>(i)]));
    r->setObjectName(QStringLiteral("rbMotivo%1").arg(i));
    motivo_->addButton(r, i);
    opcoes->addWidget(r);
  }
  f->addRow(grupo);
  edTentativas_ = new QSpinBox;
  edTentativas_->setObjectName(QStringLiteral("edtTentativasEntrega"));
  edTentativas_->setAccessibleName(QStringLiteral("Tentativas de Entrega"));
  // The spin box clamps what it is given, so a count of 0 set from the properties would show as 1.
  edTentativas_->setRange(1, 999);
  edTentativas_->setMaximumWidth(90);
  f->addRow(QStringLiteral("Tentativas de Entrega"), edTentativas_);
  edJustificativa_ = Editor("edtJustificativa", "Justificativa", true);
  edJustificativa_->setMaxLength(250);
  f->addRow(QStringLiteral("Justificativa"), edJustificativa_);
  campos_ = f;
  // These three widgets identify the rows that Arruma shows or hides. Each must be the field added
  // to campos_, because the form layout finds a row by its widget.
  insucesso_ = {grupo, edTentativas_, edJustificativa_};
  v->addStretch(1);

  botoes_ = new QWidget;
  auto* b = new QHBoxLayout(botoes_);
  b->setContentsMargins(0, 0, 0, 0);
  b->addStretch(1);
  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"));
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  confirmar->setAutoDefault(false);
  auto* cancelar = new QPushButton(QStringLiteral("C&ancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  cancelar->setAutoDefault(false);
  b->addWidget(confirmar);
  b->addWidget(cancelar);
  v->addWidget(botoes_);

  // The action is captured by value, since the std::function parameter is gone by the time the
  // button is clicked.
  auto liga = [this](QPushButton* botao, std::function<void()> acao) {
    connect(botao, &QPushButton::clicked, this, [acao] { qv::ui::guarded(acao); });
  };
  liga(pesquisa, [this] { PesquisaNFe(); });
  liga(procura, [this] { SelecionaImagem(); });
  liga(confirmar, [this] { Confirmar(); });
  liga(cancelar, [this] { Cancelar(); });
  // Enter goes to the next field and Escape to the one before, as everywhere in the program.
  qv::core::gui::EnterComoTab(this);
  // Gives the properties their starting values only; the editors stay unfilled until exec copies
  // the properties into them.
  LimpaPropriedadesCriarForm();
}

TForm_Input_DadosEntregaCTe::~TForm_Input_DadosEntregaCTe() = default;

// Resets the properties that say which document and which kind of data are meant, then the
// answers. Because the identity is lost too, exec calls the narrower reset instead.
void TForm_Input_DadosEntregaCTe::LimpaPropriedadesCriarForm() {
  Confirma = false;
  CodigoCte = 0;
  TipoDados = 0;
  ChaveCte.clear();
  CpfCnpjEmitente.clear();
  LimpaPropriedadesAposAbastecerEdits();
}

// Resets just the answers, to the current date and time, reason 0 and one attempt. The kind, the
// CT-e's code, its key and the issuer are kept because Arruma and PesquisaNFe still need some of
// them while the dialog is open.
void TForm_Input_DadosEntregaCTe::LimpaPropriedadesAposAbastecerEdits() {
  const auto agora = qv::data::DateTime::Agora();
  DataEntrega = agora.GetDate();
  HoraEntrega = agora.GetTime();
  NomeRecebedor.clear();
  NumeroDoc.clear();
  ChaveNFeReferencia.clear();
  CaminhoImagemReferencia.clear();
  Justificativa.clear();
  MotivoInsucesso = 0;
  TentativasEntrega = 1;
}

void TForm_Input_DadosEntregaCTe::AbasteceEditsComPropriedades() {
  edChaveCte_->setText(QStr(ChaveCte));
  edCpfCnpj_->setText(QStr(CpfCnpjEmitente));
  // A date editor cannot be empty, so a zero date is shown as the editor's minimum.
  if (DataEntrega.IsZero()) edData_->setDate(edData_->minimumDate());
  else edData_->setDate(QDate(DataEntrega.Ano(), DataEntrega.Mes(), DataEntrega.Dia()));
  edHora_->setTime(QTime(HoraEntrega.Hora(), HoraEntrega.Minuto(), HoraEntrega.Segundo()));
  edNome_->setText(QStr(NomeRecebedor));
  edDocumento_->setText(QStr(NumeroDoc));
  edChaveNFe_->setText(QStr(ChaveNFeReferencia));
  edImagem_->setText(QStr(CaminhoImagemReferencia));
  if (auto* r = motivo_->button(MotivoInsucesso)) {
    r->setChecked(true);
  } else if (auto* marcado = motivo_->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for that one step. This path is taken when the reason matches no button, for example -1.
    motivo_->setExclusive(false);
    marcado->setChecked(false);
    motivo_->setExclusive(true);
  }
  edTentativas_->setValue(TentativasEntrega);
  edJustificativa_->setText(QStr(Justificativa));
}

// The reverse of AbasteceEditsComPropriedades, apart from the key and the issuer, which the user
// cannot edit. An invalid date or time becomes an empty one rather than raising, and an empty date
// is then reported by ValidaDadosEntrega.
void TForm_Input_DadosEntregaCTe::AbastecePropriedadesComEdits() {
  const QDate d = edData_->date();
  DataEntrega = d.isValid() && qv::data::Date::Valida(d.year(), d.month(), d.day())
                    ? qv::data::Date(d.year(), d.month(), d.day())
                    : qv::data::Date();
  const QTime t = edHora_->time();
  HoraEntrega = t.isValid() ? qv::data::Time(t.hour(), t.minute(), t.second()) : qv::data::Time();
  NomeRecebedor = StdStr(edNome_->text());
  NumeroDoc = StdStr(edDocumento_->text());
  ChaveNFeReferencia = StdStr(edChaveNFe_->text());
  CaminhoImagemReferencia = StdStr(edImagem_->text());
  // With no button checked, checkedId gives -1, which the validation recognises as a missing
  // reason.
  MotivoInsucesso = motivo_->checkedId();
  TentativasEntrega = edTentativas_->value();
  Justificativa = StdStr(edJustificativa_->text());
}

int TForm_Input_DadosEntregaCTe::exec() {
  // Closed by its frame, the dialog has confirmed nothing.
  Confirma = false;
  // The order matters: the editors must take the caller's values before the answers are reset.
  // From then on the properties hold defaults, and the user's values return to them only through
  // AbastecePropriedadesComEdits.
  AbasteceEditsComPropriedades();
  LimpaPropriedadesAposAbastecerEdits();
  Arruma();
  return QDialog::exec();
}

// Adapts the form to the kind of data. With TipoDados 1 the recipient's name and document become
// read-only, the reason, attempts and justification rows appear, and focus starts on the NF-e key;
// with any other value those rows are hidden and focus starts on the name.
void TForm_Input_DadosEntregaCTe::Arruma() {
  const bool falha = TipoDados == 1;
  for (QLineEdit* e : {edNome_, edDocumento_}) {
    e->setReadOnly(falha);
    // Click focus takes the read-only editors out of the Tab order while still letting the mouse
    // select their text.
    e->setFocusPolicy(falha ? Qt::ClickFocus : Qt::StrongFocus);
  }
  // Hiding the whole row removes its label along with the field.
  for (QWidget* w : insucesso_) campos_->setRowVisible(w, falha);
  // The sizes of the two arrangements: the failed attempt's lines below the proof's.
  resize(641, falha ? 367 : 281);
  (falha ? edChaveNFe_ : edNome_)->setFocus();
}

// Checks the editors' current content, not whatever the properties held before, and collects every
// problem so that the user gets a single message. It leaves the properties filled even when it
// returns false.
bool TForm_Input_DadosEntregaCTe::ValidaDadosEntrega() {
  AbastecePropriedadesComEdits();
  const bool prova = TipoDados != 1;
  std::string linhas;
  auto falta = [&linhas](const char* linha) { linhas += std::string(linha) + "\n"; };
  // Covers both the empty date and one before 1900, such as 31/12/1899; the first day of 1900
  // passes.
  if (DataEntrega.IsZero() || DataEntrega < qv::data::Date(1900, 1, 1)) falta(" - Data Entrega. ");
  if (prova && Vazio(NomeRecebedor)) falta(" - Nome do Recebedor. ");
  if (prova && Vazio(NumeroDoc)) falta(" - Número Doc. ");
  // The editor holds at most 44 characters, so this demands exactly 44 of typed text: a key of 43
  // digits is reported as missing.
  if (Vazio(ChaveNFeReferencia) || ChaveNFeReferencia.size() < 44) falta(" - Chave NF-e de Referência. ");
  if (Vazio(CaminhoImagemReferencia)) falta(" - Caminho da Imagem de Referência. ");
  // The reason, attempts and justification are tested only for a failed attempt; in the other
  // arrangement their rows are hidden and the user could not correct them.
  if (!prova) {
    if (MotivoInsucesso < 0) falta(" - Motivo Insucesso. ");
    if (TentativasEntrega < 1) falta(" - Tentativa Insucesso. ");
    // Characters, not bytes: an accented letter is one.
    if (QStr(Justificativa).trimmed().size() < 15) falta(" - Justificativa. ");
  }
  if (linhas.empty()) return true;
  API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\n" + linhas,
                TmAdvertencia);
  return false;
}

// Offers the NF-e linked to this CT-e by filtering on CodigoCte, so that property must still hold
// the document's code while the dialog is open. The search takes ownership of the query object.
void TForm_Input_DadosEntregaCTe::PesquisaNFe() {
  auto busca = std::make_unique<qv::core::TClasseBase>("TCTeNFe");
  busca->SetFiltro("CODCTE", qv::core::tcIgual, Variant(CodigoCte), {}, true);
  auto nota = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  // Leaving the search without a choice keeps the key already in the editor, as does a chosen row
  // whose key is null or empty.
  if (!nota) return;
  const auto chave = nota->GetCampo("CHAVENFE");
  if (!chave.IsEmptyOrNull() && !chave.AsString().empty()) edChaveNFe_->setText(QStr(chave.AsString()));
}

void TForm_Input_DadosEntregaCTe::SelecionaImagem() {
  const std::string pasta = qv::os::InstallRoot::Caminho().string();
  std::string arquivo;
  if (EscolheImagem()) {
    arquivo = EscolheImagem()(pasta);
  } else {
    QFileDialog dialogo(this, QStringLiteral("Selecione a Imagem da Entrega"), QStr(pasta),
                        QStringLiteral("Arquivos de Imagem (*.jpg);;Todos os Arquivos (*.*)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("jpg"));
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
      arquivo = StdStr(dialogo.selectedFiles().front());
  }
  // Runs after a cancelled choice too, when the path is empty: cancelling clears an image selected
  // earlier, and confirmation will then ask for one.
  edImagem_->setText(QStr(arquivo));
}

void TForm_Input_DadosEntregaCTe::Confirmar() {
  // A failed validation leaves the dialog open with everything typed still in place.
  if (!ValidaDadosEntrega()) return;
  // This flag, not the result of exec, is what PedeDadosEntrega reads, so it has to be set before
  // the dialog closes.
  Confirma = true;
  AbastecePropriedadesComEdits();
  accept();
}

void TForm_Input_DadosEntregaCTe::Cancelar() {
  // Besides clearing Confirma, this wipes the document's identity, so a dialog object reused after
  // cancelling needs all its properties set again.
  LimpaPropriedadesCriarForm();
  reject();
}

// On false the caller's structure is untouched, because nothing is written to it before the test
// of Confirma. The reason and the attempts are not passed in: the dialog opens with its own
// defaults, "Não Encontrado" and 1.
bool PedeDadosEntrega(TDadosEntrega& dados) {
  TForm_Input_DadosEntregaCTe dialogo(QApplication::activeWindow());
  dialogo.TipoDados = dados.tipo;
  dialogo.CodigoCte = dados.codigoCte;
  dialogo.ChaveCte = dados.chaveCte;
  dialogo.CpfCnpjEmitente = dados.cpfCnpjEmitente;
  dialogo.DataEntrega = dados.dataHora.GetDate();
  dialogo.HoraEntrega = dados.dataHora.GetTime();
  dialogo.exec();
  if (!dialogo.Confirma) return false;
  dados.dataHora = qv::data::DateTime(dialogo.DataEntrega, dialogo.HoraEntrega);
  dados.chaveNFe = dialogo.ChaveNFeReferencia;
  dados.imagem = dialogo.CaminhoImagemReferencia;
  // Only the fields of the requested kind are written. With tipo 0 the name and document are
  // filled and motivo, tentativas and justificativa keep what the caller had there.
  if (dados.tipo == 0) {
    dados.nome = dialogo.NomeRecebedor;
    dados.documento = dialogo.NumeroDoc;
  } else {
    dados.motivo = dialogo.MotivoInsucesso;
    dados.tentativas = dialogo.TentativasEntrega;
    dados.justificativa = dialogo.Justificativa;
  }
  return true;
}

}  // namespace qv::cte
