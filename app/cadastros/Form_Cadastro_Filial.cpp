/*
 * Registers a company together with its first user in one server request, from a modal dialog.
 * Each change in the watched boxes runs AtualizaBotao, which looks just at whether the needed
 * boxes are filled; Cadastrar makes the real checks and throws an error with the user's message
 * when one fails. It then builds the JSON request, sends it, keeps the returned code in empresa_
 * and adds a matching row to the workstation's company list. The dialog closes as accepted after
 * all of that has passed.
 */
#include "app/cadastros/Form_Cadastro_Filial.h"

#include "app/login/ControleEmpresa.h"
#include "app/login/ListaEmpresas.h"
#include "core/gui/EditoresDados.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Documentos.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "platform/text/Inteiro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qv::app {

namespace filial_detail {

// A tamanho of 0 leaves Qt's own length limit in place; the CNPJ box uses it because its input
// mask already fixes the length.
QLineEdit* Caixa(QWidget* pai, const char* nome, const QString& dica, int tamanho) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setPlaceholderText(dica);
  e->setAccessibleName(dica);
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

// Trimmed, so a box holding just blanks counts as empty in the checks below.
std::string Texto(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

}  // namespace filial_detail

TForm_Cadastro_Filial::TForm_Cadastro_Filial(QWidget* parent) : QDialog(parent) {
  using filial_detail::Caixa;
  setObjectName(QStringLiteral("Form_Cadastro_Filial"));
  setWindowTitle(QStringLiteral("Cadastro de Filial"));
  // Wide enough for a company's name and the masked CNPJ to be read whole as they are typed.
  setMinimumWidth(560);
  auto* raiz = new QVBoxLayout(this);
  auto* explica = new QLabel(QStringLiteral("A filial entra nesta rede com o seu primeiro usuário, que recebe todas as "
                                            "permissões. Sem senha, o e-mail do usuário recebe um código: na tela de "
                                            "login, \"Esqueci minha senha\" o aceita."),
                             this);
  explica->setWordWrap(true);
  raiz->addWidget(explica);

  auto* form = new QFormLayout();
  edtCNPJ_ = Caixa(this, "edtCNPJ", QStringLiteral("CNPJ"), 0);
  // The first twelve places take letters or digits, upper-cased by ">", and the last two take
  // digits. With a mask, text() returns the separators even when nothing was typed, so the box has
  // to be unmasked before it is tested for empty.
  edtCNPJ_->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-99"));
  edtRazao_ = Caixa(this, "edtRazao", QStringLiteral("Razão Social"), 80);
  edtFantasia_ = Caixa(this, "edtFantasia", QStringLiteral("Fantasia"), 80);
  edtNome_ = Caixa(this, "edtNome", QStringLiteral("Nome do Usuário"), 100);
  edtLogin_ = Caixa(this, "edtLogin", QStringLiteral("Usuário"), 50);
  edtSenha_ = Caixa(this, "edtSenha", QStringLiteral("Senha"), 100);
  edtSenha_->setEchoMode(QLineEdit::Password);
  edtConfirma_ = Caixa(this, "edtConfirmaSenha", QStringLiteral("Confirme a Senha"), 100);
  edtConfirma_->setEchoMode(QLineEdit::Password);
  edtEmail_ = Caixa(this, "edtEmail", QStringLiteral("E-mail do Usuário"), 60);
  // The login window upper-cases the letters typed, the password's too: the user logs in with what
  // is typed here.
  for (auto* e : {edtRazao_, edtFantasia_, edtNome_, edtLogin_, edtSenha_, edtConfirma_}) qv::core::gui::Maiusculas(e);
  form->addRow(QStringLiteral("CNPJ"), edtCNPJ_);
  form->addRow(QStringLiteral("Razão Social"), edtRazao_);
  form->addRow(QStringLiteral("Fantasia"), edtFantasia_);
  form->addRow(QStringLiteral("Nome do Usuário"), edtNome_);
  form->addRow(QStringLiteral("Usuário"), edtLogin_);
  form->addRow(QStringLiteral("Senha"), edtSenha_);
  form->addRow(QStringLiteral("Confirme a Senha"), edtConfirma_);
  form->addRow(QStringLiteral("E-mail"), edtEmail_);
  raiz->addLayout(form);

  lblAviso_ = new QLabel(this);
  lblAviso_->setObjectName(QStringLiteral("lblAviso"));
  lblAviso_->setWordWrap(true);
  lblAviso_->hide();
  raiz->addWidget(lblAviso_);

  auto* botoes = new QHBoxLayout();
  botoes->addStretch(1);
  btnCadastrar_ = new QPushButton(QStringLiteral("Cadastrar"), this);
  btnCadastrar_->setObjectName(QStringLiteral("btnCadastrar"));
  // Starts disabled because the textChanged handlers, connected further down, set its state for
  // the first time when something is typed.
  btnCadastrar_->setEnabled(false);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addWidget(btnCadastrar_);
  botoes->addWidget(fechar);
  raiz->addLayout(botoes);

  // edtFantasia_ is left out because it is optional and has no say in the button's state.
  for (auto* e : {edtCNPJ_, edtRazao_, edtNome_, edtLogin_, edtSenha_, edtConfirma_, edtEmail_})
    connect(e, &QLineEdit::textChanged, this, [this] { AtualizaBotao(); });
  // Cadastrar reports a refused form by throwing, and an exception must not escape into Qt's event
  // loop, hence the guard.
  connect(btnCadastrar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { Cadastrar(); }); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Cadastro_Filial::AtualizaBotao() {
  using filial_detail::Texto;
  // Either one gives the new user a way in: a password to log in with, or an address that receives
  // the code.
  const bool acesso = !Texto(edtSenha_).empty() || !Texto(edtEmail_).empty();
  btnCadastrar_->setEnabled(!qv::text::SemMascaraDocumento(Texto(edtCNPJ_)).empty() && !Texto(edtRazao_).empty() &&
                            !Texto(edtNome_).empty() && !Texto(edtLogin_).empty() && acesso);
}

void TForm_Cadastro_Filial::Cadastrar() {
  using filial_detail::Texto;
  // Formatted once here, so the text that is validated, sent and listed locally is the same.
  const std::string cnpj = qv::text::FormatarCNPJ(Texto(edtCNPJ_));
  if (!qv::text::ValidarCNPJ(cnpj)) throw std::runtime_error("CNPJ inválido: confira os dígitos.");
  if (edtSenha_->text() != edtConfirma_->text()) throw std::runtime_error("A senha e a confirmação não são iguais.");
  // Without a password the e-mail is the sole way in, so it must at least hold an "@"; "MARIA"
  // alone is refused here although it was enough to enable the button.
  if (Texto(edtSenha_).empty() && Texto(edtEmail_).find('@') == std::string::npos)
    throw std::runtime_error("Informe a senha do usuário, ou o e-mail para onde vai o código de acesso.");
  const std::string razao = Texto(edtRazao_);
  const std::string fantasia = Texto(edtFantasia_).empty() ? razao : Texto(edtFantasia_);
  nlohmann::json empresa{{"RAZAO", razao}, {"FANTASIA", fantasia}, {"CNPJ", cnpj}};
  // The branch lives on this server, under the tenant of the logged company, and starts in its tax
  // regime (the company's window changes it); without one the login finds no company to load.
  std::int64_t tenante = 1, regime = TControleEmpresa::TipoImpostoDoRegime({});
  // Each value is replaced on its own: a company with TENANTE 5 and an empty TIPOIMPOSTO gives
  // tenant 5 with the default regime.
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    const std::string t = dao->CampoEmpresa("TENANTE"), r = dao->CampoEmpresa("TIPOIMPOSTO");
    if (!t.empty()) tenante = qv::text::InteiroCampo<std::int64_t>(t, "TENANTE");
    if (!r.empty()) regime = qv::text::InteiroCampo<std::int64_t>(r, "TIPOIMPOSTO");
  }
  empresa["TENANTE"] = tenante;
  empresa["TIPOIMPOSTO"] = regime;
  nlohmann::json usuario{{"nome", Texto(edtNome_)}, {"login", Texto(edtLogin_)}};
  // A blank password or e-mail is left out of the request instead of being sent as an empty
  // string.
  if (!Texto(edtSenha_).empty()) usuario["senha"] = Texto(edtSenha_);
  if (!Texto(edtEmail_).empty()) usuario["email"] = Texto(edtEmail_);
  const nlohmann::json pedido{
      {"empresa", empresa}, {"usuario", usuario}, {"permissoes", TControleEmpresa::PermissoesCatalogo()}};
  TControleEmpresa controle;
  const auto r = controle.Servico().CadastraFilial(pedido);
  // A reply without the "empresa" key gives 0, the same value the field holds before a
  // registration.
  empresa_ = r.value("empresa", std::int64_t{0});
  // The branch is offered at this workstation's login from now on.
  qv::data::DataSet linha;
  // The fields must exist before the row is appended and filled by name.
  TListaEmpresas::CriaCampos(linha);
  linha.Append();
  linha.FieldByName("EMPRESA").SetValue(qv::data::Variant(empresa_));
  linha.FieldByName("FANTASIA").SetAsString(fantasia);
  linha.FieldByName("RAZAO").SetAsString(razao);
  linha.FieldByName("CNPJ").SetAsString(cnpj);
  linha.FieldByName("TENANTE").SetValue(qv::data::Variant(tenante));
  linha.Post();
  TListaEmpresas::Adiciona(linha);
  const std::string acesso = Texto(edtSenha_).empty()
                                 ? "O código de acesso foi para " + Texto(edtEmail_) + "."
                                 : "Ela entra na tela de login com o usuário " + Texto(edtLogin_) + ".";
  lblAviso_->setText(QString::fromStdString("Filial " + razao + " cadastrada (código " + std::to_string(empresa_) +
                                            ") e incluída na lista de empresas desta estação. " + acesso));
  lblAviso_->show();
  qv::ui::service().message(qv::ui::MessageKind::Information, lblAviso_->text());
  // Comes last, so exec() returns Accepted just when the branch was registered; an error thrown
  // earlier leaves the dialog open with what was typed.
  accept();
}

}  // namespace qv::app
