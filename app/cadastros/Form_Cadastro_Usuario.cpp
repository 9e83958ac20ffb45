/*
 * Edits the users of the logged company: their data in cdsDados, their rights in a tree over
 * cdsPermissao, and their passwords in boxes that are bound to no data set. Opening a record
 * clears the password boxes and rebuilds the tree. Saving goes through Incluir or Gravar:
 * PreparaGravacao checks the form and asks for the logged user's password, the base class stores
 * the record with the rights added by AntesDeComitar, and GravaSenhas then sets the passwords.
 * Incluindo, kept by the base form, tells a new user from an existing one throughout, and
 * senhaLogado_ carries the logged user's password from the check to the last step. The end of the
 * file registers this group's windows, ribbon commands and rights.
 */
#include "app/cadastros/Form_Cadastro_Usuario.h"

#include "app/cadastros/Form_Utilitario_Tabelas_Oficiais.h"
#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/Permissao.h"
#include "app/cadastros/ArvorePermissao.h"
#include "app/cadastros/Form_Cadastro_Configuracao.h"
#include "app/cadastros/Form_Cadastro_Filial.h"
#include "app/configuracao/PapeisCadastro.h"
#include "app/cadastros/SenhaUsuario.h"
#include "app/cadastros/Usuario.h"
#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "app/cadastros/Logado.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "platform/text/Inteiro.h"

namespace qv::app {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;
using qv::data::DataSetState;

namespace usuario_detail {

// Leaves a row that is already being edited or inserted as it is, so callers can write fields
// without knowing the state.
void EmEdicao(DataSet& ds) {
  if (ds.State() != DataSetState::dsEdit && ds.State() != DataSetState::dsInsert) ds.Edit();
}

// Strips spaces and tabs, not line breaks. For "  AB " b is 2 and the last kept index is 3, so
// substr(2, 2) gives "AB"; text made of blanks alone gives an empty string.
std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Active users of the logged company other than `exceto`.
int OutrosAtivos(std::int64_t exceto) {
  TUsuario u;
  u.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(logado::Empresa()));
  u.SetFiltro("STATUS", qv::core::tcIgual, Variant(std::string("S")));
  // EXCLUIDO is tested row by row against "S", so a user with an empty EXCLUIDO still counts as
  // present. An `exceto` of 0, passed for a user not stored yet, leaves out no stored user.
  int n = 0;
  for (const auto& o : u.BDToList())
    if (o->GetCampo("CODIGO").TryInt64().value_or(0) != exceto && o->GetCampo("EXCLUIDO").AsString() != "S") ++n;
  return n;
}

}  // namespace usuario_detail

using namespace usuario_detail;

TForm_Cadastro_Usuario::TForm_Cadastro_Usuario(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  TUsuario::Registra();
  // This name is also the key of the window's rights: it is what the handlers below hand to
  // VerificaPermissao, so it must equal the form name used in kPermissoesDaSala.
  setObjectName(QStringLiteral("Form_Cadastro_Usuario"));
  setWindowTitle(QStringLiteral("Cadastro de Usuário"));
  NomeClasse = "TUsuario";
  SetExibePesquisa(true);

  // CODIGO is the internal key and stays hidden in the search; what the user sees as "Código" is
  // CODIGOEXTERNO. The display properties are set after CreateDataSet, once the fields exist.
  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger);
  cdsPesquisa.AddFieldDef("NOME", qv::core::ftString, 60);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("NOME").DisplayLabel = "Nome";
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";

  cdsSimNao.AddFieldDef("CODIGO", qv::core::ftString, 1);
  cdsSimNao.AddFieldDef("DESCRICAO", qv::core::ftString, 3);
  cdsSimNao.CreateDataSet();
  // The combos made by simNao store the one-letter code and show the description.
  for (auto [c, d] : {std::pair{"S", "Sim"}, {"N", "Não"}}) {
    cdsSimNao.Append();
    cdsSimNao.FieldByName("CODIGO").SetAsString(c);
    cdsSimNao.FieldByName("DESCRICAO").SetAsString(d);
    cdsSimNao.Post();
  }

  using namespace qv::core::gui;
  auto* layout = new QVBoxLayout(PaginaDados());
  auto* grade = new QGridLayout;
  // The editors below are created without a parent; once placed in this grid they belong to the
  // page, which deletes them.
  layout->addLayout(grade);
  auto editor = [&](const char* nome, const char* campo, bool maiusculas) {
    auto* e = new DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&cdsDados, campo);
    if (maiusculas) Maiusculas(e);
    return e;
  };
  auto simNao = [&](const char* nome, const char* campo) {
    auto* c = new DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cdsSimNao, "CODIGO", "DESCRICAO");
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  // A plain line edit with no data binding, so a typed password never enters cdsDados. Blank means
  // the stored password stays, which is why GravaSenhas skips empty boxes.
  auto senha = [&](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setPlaceholderText(QStringLiteral("em branco, mantém"));
    Maiusculas(e);
    return e;
  };
  auto rotulo = [&](const char* texto, int linha, int coluna) {
    grade->addWidget(new QLabel(QString::fromUtf8(texto)), linha, coluna);
  };
  auto* codigo = editor("edtCodigo", "CODIGOEXTERNO", false);
  codigo->setReadOnly(true);
  edtNome_ = editor("edtNome", "NOME", true);
  edtLogin_ = editor("edtLogin", "LOGIN", true);
  edtSenha_ = senha("edtSenha");
  btnVisualizar_ = new QPushButton(QStringLiteral("Visualizar Senha"));
  btnVisualizar_->setObjectName(QStringLiteral("btnVisualizarSenha"));
  auto* ativo = simNao("cbAtivo", "STATUS");
  auto* permite = simNao("cbPermiteCancelamento", "PERMITECANCELAMENTO");
  edtSenhaCancelamento_ = senha("edtSenhaCancelamento");
  edtCodFuncionario_ = editor("edtCodFuncionario", "CODEXFUNCIONARIO", false);
  // The pattern accepts an empty box as well, since clearing the code is how BuscaFuncionario is
  // told to remove the employee.
  edtCodFuncionario_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodFuncionario_));
  auto* btnFuncionario = new QToolButton;
  btnFuncionario->setObjectName(QStringLiteral("btnPesquisaFuncionario"));
  btnFuncionario->setText(QStringLiteral("..."));
  auto* nomeFuncionario = editor("edtNomeFuncionario", "NOMEFUNCIONARIO", true);
  nomeFuncionario->setReadOnly(true);
  auto* usaPdv = simNao("cbUsaPdv", "FUNCAOVENDEDOR");
  edtEmail_ = editor("edtEmail", "EMAIL", true);
  lblDisponivel_ = new QLabel;
  lblDisponivel_->setObjectName(QStringLiteral("lblDisponivel"));
  lblDisponivel_->setAlignment(Qt::AlignCenter);
  lblDisponivel_->hide();

  rotulo("Código", 0, 0);
  grade->addWidget(codigo, 0, 1);
  rotulo("Nome", 0, 2);
  grade->addWidget(edtNome_, 0, 3, 1, 3);
  rotulo("Login", 1, 0);
  grade->addWidget(edtLogin_, 1, 1);
  rotulo("Senha", 1, 2);
  grade->addWidget(edtSenha_, 1, 3);
  grade->addWidget(btnVisualizar_, 1, 4);
  rotulo("Ativo", 2, 0);
  grade->addWidget(ativo, 2, 1);
  rotulo("Permite Cancelamento", 2, 2);
  grade->addWidget(permite, 2, 3);
  rotulo("Senha Cancelamento", 2, 4);
  grade->addWidget(edtSenhaCancelamento_, 2, 5);
  rotulo("Código Func.", 3, 0);
  auto* linhaFuncionario = new QHBoxLayout;
  linhaFuncionario->addWidget(edtCodFuncionario_, 1);
  linhaFuncionario->addWidget(btnFuncionario);
  grade->addLayout(linhaFuncionario, 3, 1);
  rotulo("Nome Funcionário", 3, 2);
  grade->addWidget(nomeFuncionario, 3, 3);
  rotulo("Usa Pdv", 3, 4);
  grade->addWidget(usaPdv, 3, 5);
  rotulo("Email", 4, 0);
  grade->addWidget(edtEmail_, 4, 1, 1, 3);
  grade->addWidget(lblDisponivel_, 4, 4, 1, 2);
  grade->setColumnStretch(1, 1);
  grade->setColumnStretch(3, 2);
  grade->setColumnStretch(5, 1);

  arvore_ = new QTreeWidget;
  arvore_->setObjectName(QStringLiteral("tvPermissao"));
  arvore_->setHeaderHidden(true);
  arvore_->hide();
  // Both objects are watched because key presses reach the tree itself while mouse events reach
  // its viewport.
  arvore_->installEventFilter(this);
  arvore_->viewport()->installEventFilter(this);
  layout->addWidget(arvore_, 1);

  // The new mode is taken from the access password alone and given to both boxes, so the two are
  // shown or hidden together.
  connect(btnVisualizar_, &QPushButton::clicked, this, [this] {
    const auto modo = edtSenha_->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password;
    edtSenha_->setEchoMode(modo);
    edtSenhaCancelamento_->setEchoMode(modo);
  });
  connect(edtLogin_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([&] { VerificaLogin(); }); });
  connect(edtEmail_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([&] { VerificaLogin(); }); });
  qv::core::gui::AoInformarCodigo(edtCodFuncionario_, [this] { BuscaFuncionario(); });
  connect(btnFuncionario, &QToolButton::clicked, this, [this] { qv::ui::guarded([&] { PesquisaFuncionario(); }); });
  // Companies registered before their first login join the network only when one of its users who
  // may change users accepts them here.
  connect(Barra(1)->addButton(QStringLiteral("btnPedidosAdesao"), QStringLiteral("Pedidos de Adesão")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([&] { PedidosAdesao(); }); });
  // A branch comes with its first user, made here by the network's administrator.
  connect(Barra(1)->addButton(QStringLiteral("btnNovaFilial"), QStringLiteral("Nova Filial")), &QToolButton::clicked,
          this, [this] {
            qv::ui::guarded([&] {
              // Creating a branch asks for the right to change users, not the one to insert them.
              if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
              TForm_Cadastro_Filial janela(this);
              janela.exec();
            });
          });
}

// Shows the waiting companies in a search window, takes one and accepts it after a confirmation.
// The right is checked before the list is fetched, so a user without it doesn't see who is asking.
void TForm_Cadastro_Usuario::PedidosAdesao() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  DataSet pedidos;
  TUsuario::PedidosAdesaoRede(pedidos);
  if (pedidos.IsEmpty()) {
    API::Mensagem("Nenhuma empresa aguarda aceitação para entrar nesta rede.", TMensagem::TmAviso);
    return;
  }
  // The generic search window serves as a picker here: it gets a copy of the rows already fetched
  // instead of a class to query.
  qv::core::gui::TForm_Pesquisa_v2 janela(this);
  janela.setWindowTitle(QStringLiteral("Empresas que Pedem para Entrar na Rede"));
  janela.PesquisaCloneCds(pedidos);
  janela.SetPesquisaAbertura(true);
  janela.Prepara();
  janela.exec();
  if (janela.FResposta != qv::core::rfConfirma) return;
  // Read while janela is still alive, because the chosen row belongs to its data set.
  auto& escolhido = janela.cdsPesquisa();
  const std::int64_t pedido = escolhido.FieldByName("CODIGO").Value().TryInt64().value_or(0);
  const std::string razao = Trim(escolhido.FieldByName("RAZAO").AsString());
  // A row without a usable code ends here, before any question is put to the user.
  if (pedido <= 0) return;
  // Who registered the company is optional and appears in the question only when it is filled in.
  const std::string quem = Trim(escolhido.FieldByName("CADASTRADOPOR").AsString());
  if (!API::Mensagem("Aceitar a empresa " + razao + " (CNPJ " + escolhido.FieldByName("CNPJ").AsString() + ")" +
                         (quem.empty() ? std::string() : ", cadastrada por " + quem) +
                         ", nesta rede? Ela passará a ler e alterar os cadastros da rede.",
                     TMensagem::TmConfirma))
    return;
  TUsuario::AceitaAdesaoRede(pedido);
  API::Mensagem("A empresa " + razao + " entrou nesta rede.", TMensagem::TmAviso);
}

// The child editors are deleted by the QWidget destructor, which runs after the form's data-set
// members are gone. They are unbound here, while both sides still exist.
TForm_Cadastro_Usuario::~TForm_Cadastro_Usuario() { qv::core::gui::DesligaEditores(this); }

// Gives 0 when the field is missing, the data set is closed or the code is not a number. Callers
// read 0 as "no stored user", so it can be compared with real codes without a special case.
std::int64_t TForm_Cadastro_Usuario::UsuarioEditado() const {
  auto* f = const_cast<DataSet&>(cdsDados).FindField("CODIGO");
  return f && cdsDados.Active() ? f->Value().TryInt64().value_or(0) : 0;
}

bool TForm_Cadastro_Usuario::AntesDePesquisar() {
  ObjetoPesquisa->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(logado::Empresa()));
  return true;
}

// The base runs first and the defaults are written over its new row: active, not deleted, without
// the right to cancel and not a salesperson, in the logged company.
void TForm_Cadastro_Usuario::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cdsDados.FieldByName("CODPERFIL").SetValue(Variant(std::int64_t{0}));
  cdsDados.FieldByName("CODEMPRESA").SetValue(Variant(logado::Empresa()));
  for (auto [campo, valor] : {std::pair{"STATUS", "S"}, {"EXCLUIDO", "N"}, {"PERMITECANCELAMENTO", "N"},
                              {"FUNCAOVENDEDOR", "N"}})
    cdsDados.FieldByName(campo).SetAsString(valor);
}

// Passwords typed for the previous record are wiped before the next one is shown. The login can be
// typed for a new user alone; PreparaGravacao relies on that, as it looks for a duplicate login
// just when including.
bool TForm_Cadastro_Usuario::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  LimpaSenhas();
  RecarregaPermissoes();
  edtLogin_->setReadOnly(!Incluindo);
  lblDisponivel_->hide();
  edtNome_->setFocus();
  return r;
}

void TForm_Cadastro_Usuario::RecarregaPermissoes() {
  TPermissao::CriaCamposPermissao(cdsPermissao, 200);
  cdsPermissao.DisableControls();
  // A new user has no stored rights, so 0 goes to ControleForm and the load of saved rights is
  // skipped. For an existing user the saved rights are loaded onto the rows ControleForm prepared,
  // so the two calls must keep this order.
  const std::int64_t usuario = Incluindo ? 0 : UsuarioEditado();
  try {
    TPermissao::ControleForm(usuario, cdsPermissao);
    if (usuario > 0) TPermissao::CarregaPermissao(usuario, cdsPermissao);
  } catch (...) {
    // A failed load must not leave the data set with its controls disabled, so they are enabled
    // again before the error goes on.
    cdsPermissao.EnableControls();
    throw;
  }
  cdsPermissao.EnableControls();
  // The tree is built from the finished rows; changes made in it reach cdsPermissao later, when
  // PreparaGravacao calls Grava.
  TArvorePermissao::Monta(*arvore_, cdsPermissao);
  arvore_->setEnabled(true);
  arvore_->show();
}

// Turns a click on a node's check image, or the space bar, into a change of that node. Returning
// true consumes the event; a click on the text beside the image goes on to the base class and just
// selects the node.
bool TForm_Cadastro_Usuario::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == arvore_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (QTreeWidgetItem* no = arvore_->itemAt(pos)) {
      QStyleOptionViewItem opcao;
      // The image's place is asked of the style, with the check feature switched on by hand, so
      // the hit area follows the theme in use. visualItemRect and the mouse position are both in
      // viewport coordinates and can be compared directly.
      opcao.initFrom(arvore_);
      opcao.rect = arvore_->visualItemRect(no);
      opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
      const QRect imagem = arvore_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, arvore_);
      if (imagem.contains(pos)) {
        TArvorePermissao::Alterna(*no);
        return true;
      }
    }
  }
  // Space is consumed even when no node is current, so the tree does not handle it a second time.
  if (alvo == arvore_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    if (QTreeWidgetItem* no = arvore_->currentItem()) TArvorePermissao::Alterna(*no);
    return true;
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

// The search is limited to the logged company, so the same login in another company is no
// conflict. The record being edited is not a conflict either: editing user 7, a result of 7 alone
// gives false, while 7 and 9 give true. For a new user the excluded code is 0 and any stored match
// counts.
bool TForm_Cadastro_Usuario::LoginCadastrado(const std::string& login) const {
  TUsuario u;
  u.SetFiltro("LOGIN", qv::core::tcIgual, Variant(Trim(login)));
  u.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(logado::Empresa()));
  const std::int64_t editado = Incluindo ? 0 : UsuarioEditado();
  for (const auto& o : u.BDToList()) {
    const std::int64_t codigo = o->GetCampo("CODIGO").TryInt64().value_or(0);
    if (codigo > 0 && codigo != editado) return true;
  }
  return false;
}

// This is advice while typing and blocks nothing; the check that stops a save is repeated in
// PreparaGravacao. An empty login hides the label instead of calling it available.
void TForm_Cadastro_Usuario::VerificaLogin() {
  const std::string login = Trim(edtLogin_->text().toStdString());
  if (login.empty()) {
    lblDisponivel_->hide();
    return;
  }
  const bool existe = LoginCadastrado(login);
  lblDisponivel_->setText(existe ? QStringLiteral("Já existe alguém com este Login") : QStringLiteral("Está disponível"));
  lblDisponivel_->setStyleSheet(existe ? QStringLiteral("background: #d00000; color: white; padding: 2px;")
                                       : QStringLiteral("background: black; color: white; padding: 2px;"));
  lblDisponivel_->show();
}

// The three fields describe one link and are cleared together, so that no name or external code
// remains without its employee. With a closed data set there is no row to edit, hence the early
// return.
void TForm_Cadastro_Usuario::LimpaFuncionario() {
  if (!cdsDados.Active()) return;
  EmEdicao(cdsDados);
  for (const char* campo : {"CODFUNCIONARIO", "NOMEFUNCIONARIO", "CODEXFUNCIONARIO"}) cdsDados.FieldByName(campo).Clear();
}

// The typed number is CODIGOEXTERNO, while the link is kept by CODIGO. If 15 is typed and that
// employee's CODIGO is 230, then 230 goes to VinculaFuncionario. An empty box removes the link,
// and a number that matches no employee opens the search.
void TForm_Cadastro_Usuario::BuscaFuncionario() {
  const std::string texto = Trim(edtCodFuncionario_->text().toStdString());
  if (texto.empty()) {
    LimpaFuncionario();
    return;
  }
  auto pessoa = qv::core::TClasseDeCima<PapelPessoa>::Cria();
  pessoa->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant(std::string("S")), {}, true);
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                    Variant(qv::text::InteiroCampo<std::int64_t>(texto, "Código do funcionário")));
  const auto achadas = pessoa->BDToList();
  if (achadas.empty()) PesquisaFuncionario();
  else VinculaFuncionario(achadas.front()->GetCampo("CODIGO").TryInt64().value_or(0));
}

void TForm_Cadastro_Usuario::PesquisaFuncionario() {
  auto pessoa = qv::core::TClasseDeCima<PapelPessoa>::Cria();
  pessoa->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant(std::string("S")), {}, true);
  auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
  // When the search returns nobody, 0 is passed on and VinculaFuncionario clears the current link.
  VinculaFuncionario(escolhida ? escolhida->GetCampo("CODIGO").TryInt64().value_or(0) : 0);
}

// Writes the link into the record first and then looks for other users tied to the same employee;
// if there are any, the link is taken back and their names are shown. A code of 0 or below, or one
// that finds no person, also ends with the link cleared.
void TForm_Cadastro_Usuario::VinculaFuncionario(std::int64_t codigo) {
  if (codigo <= 0) {
    LimpaFuncionario();
    return;
  }
  auto pessoa = qv::core::TClasseDeCima<PapelPessoa>::Cria();
  pessoa->SetFiltro("CODIGO", qv::core::tcIgual, Variant(codigo));
  const auto achadas = pessoa->BDToList();
  if (achadas.empty()) {
    LimpaFuncionario();
    return;
  }
  const auto& p = *achadas.front();
  EmEdicao(cdsDados);
  cdsDados.FieldByName("CODFUNCIONARIO").SetValue(Variant(codigo));
  cdsDados.FieldByName("NOMEFUNCIONARIO").SetAsString(p.GetCampo("NOME").AsString());
  cdsDados.FieldByName("CODEXFUNCIONARIO").SetValue(p.GetCampo("CODIGOEXTERNO"));

  // Another user standing for the same employee: every one of them is named.
  TUsuario u;
  u.SetFiltro("CODFUNCIONARIO", qv::core::tcIgual, Variant(codigo));
  // The user being edited may already hold this link and must not be reported as a conflict with
  // itself.
  const std::int64_t editado = Incluindo ? 0 : UsuarioEditado();
  std::string outros;
  for (const auto& o : u.BDToList())
    if (o->GetCampo("CODIGO").TryInt64().value_or(0) != editado) outros += "\n - " + o->GetCampo("NOME").AsString();
  if (outros.empty()) return;
  const std::string nome = p.GetCampo("NOME").AsString();
  LimpaFuncionario();
  edtCodFuncionario_->setFocus();
  API::Mensagem("Funcionário: " + nome + " já está vinculado ao(s) usuário(s): " + outros, TMensagem::TmAdvertencia);
}

// Also returns both boxes to hidden text, so a password made visible for one user is not shown
// while typing the next.
void TForm_Cadastro_Usuario::LimpaSenhas() {
  edtSenha_->clear();
  edtSenhaCancelamento_->clear();
  edtSenha_->setEchoMode(QLineEdit::Password);
  edtSenhaCancelamento_->setEchoMode(QLineEdit::Password);
  senhaLogado_.clear();
}

// Returns true at once when neither password box is filled, since then nothing needs confirming.
// Cancelling the question or answering with blanks gives false, which stops the save. The answer
// is not verified here; it is kept in senhaLogado_ and handed to TSenhaUsuario::Define after the
// record is stored.
bool TForm_Cadastro_Usuario::PedeSenhaLogado() {
  senhaLogado_.clear();
  if (edtSenha_->text().trimmed().isEmpty() && edtSenhaCancelamento_->text().trimmed().isEmpty()) return true;
  QString texto;
  if (!qv::ui::service().inputSecret(QStringLiteral("Confirmação"),
                                     QStringLiteral("Para gravar a senha, informe a sua senha (usuário logado):"), texto))
    return false;
  senhaLogado_ = texto.trimmed().toStdString();
  return !senhaLogado_.empty();
}

bool TForm_Cadastro_Usuario::PreparaGravacao() {
  // Takes the focus away from the box being typed in, so its focus-out handling runs before
  // cdsDados is read below.
  edtNome_->setFocus();
  // A user marked as salesperson must be linked to an employee; an empty or non-numeric code
  // counts as 0, that is, as no link.
  if (cdsDados.FieldByName("FUNCAOVENDEDOR").AsString() == "S" &&
      cdsDados.FieldByName("CODFUNCIONARIO").Value().TryInt64().value_or(0) == 0) {
    API::Mensagem(kMsgFuncionario, TMensagem::TmAdvertencia);
    edtCodFuncionario_->setFocus();
    return false;
  }
  const std::string login = Trim(cdsDados.FieldByName("LOGIN").AsString());
  if (Incluindo && !login.empty() && LoginCadastrado(login)) {
    API::Mensagem(kMsgLoginCadastrado, TMensagem::TmAviso);
    edtLogin_->setFocus();
    return false;
  }
  // Asked after the other checks, so nobody types a password for a save that would be refused
  // anyway.
  if (!PedeSenhaLogado()) return false;
  API::TelaEspera(true, "Gravando dados");
  // Copies the tree into cdsPermissao. It has to come before the last-user rule below, which
  // adjusts those rows, and before AntesDeComitar, which stores them.
  TArvorePermissao::Grava(*arvore_, cdsPermissao, UsuarioEditado());
  // Only the last active user of the company is kept able to reach this window.
  if (cdsDados.FieldByName("STATUS").AsString() == "S" && OutrosAtivos(Incluindo ? 0 : UsuarioEditado()) == 0)
    TArvorePermissao::GaranteJanelaUsuarios(cdsPermissao);
  return true;
}

// The rights are handed over before the commit so that they are stored along with the user, under
// the key the base form holds for the record being saved.
bool TForm_Cadastro_Usuario::AntesDeComitar() {
  return TPermissao::GravaPermissao(cdsPermissao, ValorCampoChaveMasterEmEdicao);
}

void TForm_Cadastro_Usuario::DepoisDeComitar() {
  // The batch is stored: from here on nothing may raise, or the window would save the user again.
  if (ValorCampoChaveMasterEmEdicao == logado::Usuario()) {
    try {
      API::TelaEspera(true, "Carregando permissões");
      if (auto* dao = qv::core::TDAOConexao::Instancia())
        TCarregadorSessao::CarregaPermissao(dao->cdsPermissao, ValorCampoChaveMasterEmEdicao);
    } catch (const std::exception& e) {
      API::Mensagem(std::string("As permissões foram gravadas, mas não puderam ser recarregadas: ") + e.what(),
                    TMensagem::TmAdvertencia);
    }
  }
  arvore_->hide();
}

// Runs after the record is stored, because the passwords are set by login. The typed values are
// moved to locals and the boxes and senhaLogado_ are wiped first, so they are gone whichever way
// the method ends.
void TForm_Cadastro_Usuario::GravaSenhas(const std::string& login) {
  const std::string senha = edtSenha_->text().trimmed().toStdString();
  const std::string cancelamento = edtSenhaCancelamento_->text().trimmed().toStdString();
  // This local shares its name with the namespace logado. Before "::" the language looks up only
  // namespaces, types and templates, so logado::Empresa() below still reaches the namespace.
  const std::string logado = senhaLogado_;
  LimpaSenhas();
  if (senha.empty() && cancelamento.empty()) return;
  // The user is already saved at this point, so a failure becomes a message instead of an
  // exception, which would make the whole save look refused.
  try {
    TUsuario eu;
    eu.SetFiltro("CODIGO", qv::core::tcIgual, Variant(logado::Usuario()));
    const auto lista = eu.BDToList();
    if (lista.empty()) throw AppError("Usuário logado não encontrado.");
    // The logged user's own login is read from the database because Define takes it together with
    // the password they typed.
    const std::string loginLogado = lista.front()->GetCampo("LOGIN").AsString();
    // The access password goes first; if setting it fails, the cancellation password is not tried.
    if (!senha.empty())
      TSenhaUsuario::Define(logado::Empresa(), login, senha, TSenhaUsuario::Tipo::Acesso, loginLogado, logado);
    if (!cancelamento.empty())
      TSenhaUsuario::Define(logado::Empresa(), login, cancelamento, TSenhaUsuario::Tipo::Cancelamento, loginLogado, logado);
  } catch (const std::exception& e) {
    // An AppError has its own text for the user in Mensagem(); other exceptions have just what().
    const auto* app = dynamic_cast<const AppError*>(&e);
    API::Mensagem("O usuário foi gravado, mas a senha não: " + (app ? app->Mensagem() : std::string(e.what())) +
                      "\nAltere o usuário e informe a senha novamente.",
                  TMensagem::TmErro);
  }
}

void TForm_Cadastro_Usuario::Incluir() {
  // PreparaGravacao has already told the user what is wrong, or the user cancelled, so the save is
  // stopped without a further message.
  if (!PreparaGravacao()) throw SilentAbort();
  // The login is copied before the base save, so the last step does not depend on the row cdsDados
  // is left on. If the base save throws, GravaSenhas is not reached and the typed passwords stay
  // in their boxes for another try.
  const std::string login = Trim(cdsDados.FieldByName("LOGIN").AsString());
  TForm_heranca_cadastro_Ribbon::Incluir();
  GravaSenhas(login);
}

// Follows the same order as Incluir: checks, a copy of the login, the base save, then the
// passwords.
void TForm_Cadastro_Usuario::Gravar() {
  if (!PreparaGravacao()) throw SilentAbort();
  const std::string login = Trim(cdsDados.FieldByName("LOGIN").AsString());
  TForm_heranca_cadastro_Ribbon::Gravar();
  GravaSenhas(login);
}

// The wipe keeps passwords typed for an abandoned edit from being applied to the next user opened.
void TForm_Cadastro_Usuario::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  LimpaSenhas();
  arvore_->hide();
}

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {1020, "TabUtilitarios", "Configurações", "Configurações por Módulo", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Configuracao"},
    {1025, "TabUtilitarios", "Configurações", "Tabelas Oficiais", 1, qv::app::TAcaoComando::AbreJanela,
     "TForm_Utilitario_Tabelas_Oficiais"},
    {1030, "TabUtilitarios", "Usuários", "Dados de Usuário", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Usuario"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Utilitários", 602, "Configurações", "Form_Cadastro_Configuracao", 1, "Consultar"},
    {"Utilitários", 602, "Configurações", "Form_Cadastro_Configuracao", 2, "Alterar"},
    {"Utilitários", 603, "Usuários", "Form_Cadastro_Usuario", 1, "Consultar"},
    {"Utilitários", 603, "Usuários", "Form_Cadastro_Usuario", 2, "Inserir"},
    {"Utilitários", 603, "Usuários", "Form_Cadastro_Usuario", 3, "Alterar"},
    {"Utilitários", 603, "Usuários", "Form_Cadastro_Usuario", 4, "Excluir"},
    {"Utilitários", 617, "Tabelas Oficiais", "Form_Utilitario_Tabelas_Oficiais", 1, "Consultar"},
    {"Utilitários", 617, "Tabelas Oficiais", "Form_Utilitario_Tabelas_Oficiais", 2, "Carregar"},
};

}  // namespace

// Makes this group's commands, rights and windows known to the program. Each window is registered
// under the exact text its command in kComandosDaSala carries, so renaming one means changing
// both. The branch dialog needs no entry because the user window creates it directly.
void RegistraJanelasSistema() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  TUsuario::Registra();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Usuario>("TForm_Cadastro_Usuario");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Configuracao>("TForm_Cadastro_Configuracao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Utilitario_Tabelas_Oficiais>("TForm_Utilitario_Tabelas_Oficiais");
}

}  // namespace qv::app
