#include "app/login/Form_Tela_Login.h"

#include "app/abertura/ServidorAplicacao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/login/CadastroClientes.h"
#include "app/login/ControleEmpresa.h"
#include "app/login/ControleLogin.h"
#include "app/login/ListaEmpresas.h"
#include "core/data/Mapeamento.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/sessao/Sistema.h"
#include "core/net/Authorization.h"
#include "core/net/Cep.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "engines/core/DFeUtil.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/TypingFocus.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace qv::app {

namespace telalogin_detail {

// Letters a to z become upper case, typed or pasted; everything else stays as it is.
class MaiusculasAZ : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    for (QChar& c : texto)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = c.toUpper();
    return Acceptable;
  }
};

QLabel* Link(const QString& nome, const QString& texto, QWidget* pai) {
  auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto), pai);
  l->setObjectName(nome);
  // As wide as its text: the whole label is the link a pointer finds.
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  return l;
}

QLabel* Erro(const QString& nome, const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  l->setStyleSheet(QStringLiteral("color: #c0392b;"));
  l->setWordWrap(true);
  l->hide();
  return l;
}

QLineEdit* Caixa(const QString& nome, const QString& dica, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setPlaceholderText(dica);
  // The hint is the only caption these boxes show: a screen reader says it, not the sentence above them.
  e->setAccessibleName(dica);
  e->setValidator(new MaiusculasAZ(e));
  return e;
}

QString SemMascara(const QString& texto) {
  QString out;
  for (QChar c : texto)
    if (c.isLetterOrNumber()) out += c;
  return out;
}

// What the customer register gave for the registration page.
struct PreenchimentoDoCliente {
  std::string razao, fantasia;         // whole, for the name boxes
  std::vector<std::string> deixados;   // "Endereço (95 caracteres; a empresa guarda 80)"
};

// The size the mapping gives a text column; 0 when the mapping does not know it. Read from the mapping,
// not from a record of the class: the company's class is the registers' room's, above the login's floor.
int TamanhoColuna(const char* classe, const char* propriedade) {
  for (const auto& c : qv::core::Mapeamento().GetCamposClasse(classe))
    if (c.NomeCampo() == propriedade) return c.Size();
  return 0;
}

// The registration row of a new company from the first customer row of the maker's register.
// Nothing is cut: cut short, a name or an address would be another one. The names come back whole
// for the editable boxes (the row takes them where they fit; the boxes' text is what "Adicionar"
// registers); any other value longer than the company keeps is left for the company's window and
// named in `deixados`, for the user to see.
PreenchimentoDoCliente PreencheDoCliente(const qv::data::DataSet& cliente, qv::data::DataSet& empresa, bool cnpj) {
  PreenchimentoDoCliente r;
  auto texto = [&](const char* coluna) {
    const auto& f = cliente.FieldByName(coluna);
    return f.IsNull() ? std::string() : f.AsString();
  };
  // What the company keeps of a text: the row's size, and the mapping's where it is smaller.
  auto limite = [&](const char* campo) {
    const qv::data::Field& f = empresa.FieldByName(campo);
    if (f.DataType() != qv::data::ftString) return 0;
    const int mapeado = TamanhoColuna("TEmpresa", campo);
    return f.Size() > 0 && mapeado > 0 ? std::min(f.Size(), mapeado) : std::max(f.Size(), mapeado);
  };
  auto cabe = [&](const char* campo, const std::string& valor) {
    const int n = limite(campo);
    return n <= 0 || qv::data::utf8::Length(valor) <= static_cast<std::size_t>(n);
  };
  auto poe = [&](const char* campo, const char* coluna, const char* rotulo) {
    const qv::data::Field& origem = cliente.FieldByName(coluna);
    if (!origem.IsNull() && !cabe(campo, origem.AsString())) {
      r.deixados.push_back(std::string(rotulo) + " (" + std::to_string(qv::data::utf8::Length(origem.AsString())) +
                           " caracteres; a empresa guarda " + std::to_string(limite(campo)) + ")");
      return;
    }
    empresa.FieldByName(campo).SetValue(origem.Value());
  };
  r.razao = texto("razao");
  r.fantasia = texto("fantasia");
  if (cabe("RAZAO", r.razao)) empresa.FieldByName("RAZAO").SetAsString(r.razao);
  if (cabe("FANTASIA", r.fantasia)) empresa.FieldByName("FANTASIA").SetAsString(r.fantasia);
  poe("IE", "inscricao_estadual", "Inscrição Estadual");
  poe("IM", "inscricao_municipal", "Inscrição Municipal");
  poe("IR", "inscricao_rural", "Inscrição Rural");
  poe("CNPJ", cnpj ? "cnpj" : "cpf", cnpj ? "CNPJ" : "CPF");
  poe("ENDERECO", "endereco", "Endereço");
  poe("NUMERO", "numero", "Número");
  poe("CEP", "cep", "CEP");
  poe("COMPLEMENTO", "complemento", "Complemento");
  poe("BAIRRO", "bairro", "Bairro");
  poe("UF", "uf", "UF");
  poe("CIDADE", "cidade", "Cidade");
  qv::core::TCep cep;
  std::int64_t municipio = 0;
  if (cep.BuscaCEP(texto("cep")) && !cep.Endereco.empty()) {
    empresa.FieldByName("CIDADE").SetAsString(cep.Endereco.front()->Municipio);
    bool ok = false;
    const qlonglong ibge = QString::fromStdString(cep.Endereco.front()->CodigoMunicipio).trimmed().toLongLong(&ok);
    municipio = ok ? ibge : 0;
  }
  // Without an answer of the postal-code service the code comes from the IBGE table the program
  // ships, by the register's city and state: the company's fiscal documents need one.
  if (municipio == 0) municipio = DFeUtil::ObterCodigoMunicipio(texto("cidade"), texto("uf"));
  empresa.FieldByName("CODMUNICIPIO").SetValue(qv::data::Variant(municipio));
  // The company register keeps 15 characters of phone; a longer one from the customer register
  // must not make the whole registration fail (the user corrects it in the company's window).
  empresa.FieldByName("TELEFONE").SetAsString(QString::fromStdString(texto("telefone1")).trimmed().left(15).toStdString());
  // An e-mail address cut short would be a wrong one: one longer than the company keeps is left
  // for the company's window rather than failing the registration.
  poe("EMAIL", "email", "E-mail");
  poe("RESPONSAVEL", "responsavel", "Responsável");
  poe("REPRESENTANTE", "representante", "Representante");
  empresa.FieldByName("TIPOIMPOSTO")
      .SetValue(qv::data::Variant(std::int64_t{TControleEmpresa::TipoImpostoDoRegime(texto("regimeapuracao"))}));
  empresa.FieldByName("DATAINCLUSAO").SetValue(qv::data::Variant(qv::data::Date::Hoje()));
  empresa.FieldByName("NOVA").SetAsString("S");
  return r;
}

// Shows a text whole in a box whose typing stops at its column's size: a longer text (a name from
// the customer register) widens the limit to its own length, so nothing is cut and typing can
// only shorten it; once it fits, the limit is the column's again (see LimitaAoTexto).
void MostraInteiro(QLineEdit* caixa, const QString& texto, int coluna) {
  if (coluna > 0) caixa->setMaxLength(std::max(coluna, static_cast<int>(texto.size())));
  caixa->setText(texto);
}

void LimitaAoTexto(QLineEdit* caixa, int coluna) {
  if (coluna > 0) caixa->setMaxLength(std::max(coluna, static_cast<int>(caixa->text().size())));
}

// Points the session at the tenant's server.
bool SelecionaServidor(int tenante, TSistema& sistema, qv::core::TDAOConexao& dao) {
  return TCarregadorSessao::SetaServidor(tenante, dao.cdsServidor, sistema.Teste(), sistema.ServidorEdicao());
}

}  // namespace telalogin_detail

TForm_Tela_Login::TForm_Tela_Login(QWidget* owner) : QDialog(owner), FcdsLogin(std::make_unique<qv::data::DataSet>()) {
  using namespace telalogin_detail;
  setObjectName(QStringLiteral("Form_Tela_Login"));
  setWindowTitle(QStringLiteral("Quorvane"));
  setFixedSize(491, 395);
  TListaEmpresas::CriaCampos(*FcdsLogin);

  auto* raiz = new QVBoxLayout(this);
  auto* cabecalho = new QLabel(QStringLiteral("<h1>Quorvane</h1>"), this);
  cabecalho->setObjectName(QStringLiteral("imgLogo"));
  cabecalho->setFixedHeight(100);
  cabecalho->setAlignment(Qt::AlignCenter);
  raiz->addWidget(cabecalho);
  pgPrincipal = new QStackedWidget(this);
  pgPrincipal->setObjectName(QStringLiteral("pgPrincipal"));
  raiz->addWidget(pgPrincipal);

  auto pagina = [&](const char* nome) {
    auto* w = new QWidget(pgPrincipal);
    w->setObjectName(QString::fromLatin1(nome));
    pgPrincipal->addWidget(w);
    return w;
  };

  // Company choice.
  tabEmpresa = pagina("tabEmpresa");
  {
    auto* l = new QVBoxLayout(tabEmpresa);
    edtFiltro = Caixa(QStringLiteral("edtFiltro"), QStringLiteral("Filtrar (Fantasia / Razão Social / CNPJ)"), tabEmpresa);
    lstEmpresas = new QListWidget(tabEmpresa);
    lstEmpresas->setObjectName(QStringLiteral("lstEmpresas"));
    lstEmpresas->installEventFilter(this);
    lblErroEmpresa = Erro(QStringLiteral("lblErroEmpresa"), QString(), tabEmpresa);
    auto* rodape = new QHBoxLayout;
    lnkIncluirEmpresa = Link(QStringLiteral("lnkIncluirEmpresa"), QStringLiteral("Incluir Outra Empresa"), tabEmpresa);
    connect(lnkIncluirEmpresa, &QLabel::linkActivated, this, [this] { MostraCadastro(); });
    btnProximo = new QPushButton(QStringLiteral("Próximo"), tabEmpresa);
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    rodape->addWidget(lnkIncluirEmpresa);
    rodape->addStretch();
    rodape->addWidget(btnProximo);
    l->addWidget(edtFiltro);
    l->addWidget(lstEmpresas);
    l->addWidget(lblErroEmpresa);
    l->addLayout(rodape);
    connect(edtFiltro, &QLineEdit::textChanged, this, &TForm_Tela_Login::AplicaFiltro);
    connect(btnProximo, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { EscolheEmpresa(); }); });
    connect(lstEmpresas, &QListWidget::itemDoubleClicked, this, [this] { qv::ui::guarded([&] { EscolheEmpresa(); }); });
    connect(lstEmpresas, &QListWidget::currentRowChanged, this, [this](int linha) { btnProximo->setEnabled(linha >= 0); });
  }

  // Login.
  tabLogin = pagina("tabLogin");
  {
    auto* l = new QVBoxLayout(tabLogin);
    auto* legenda = new QLabel(QStringLiteral("Informe seu usuário e senha para acesso"), tabLogin);
    legenda->setObjectName(QStringLiteral("lblInformeUsuario"));
    edtUsuario = Caixa(QStringLiteral("edtUsuario"), QStringLiteral("Usuário"), tabLogin);
    edtSenha = Caixa(QStringLiteral("edtSenha"), QStringLiteral("Senha"), tabLogin);
    edtSenha->setEchoMode(QLineEdit::Password);
    auto* olho = edtSenha->addAction(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic")), QLineEdit::TrailingPosition);
    olho->setObjectName(QStringLiteral("actOlhoSenha"));
    connect(olho, &QAction::triggered, this, [this] {
      edtSenha->setEchoMode(edtSenha->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
    });
    edtUsuario->installEventFilter(this);
    edtSenha->installEventFilter(this);
    lblErroLogin = Erro(QStringLiteral("lblErroLogin"), QString::fromUtf8(TControleLogin::kMsgIncorreta), tabLogin);
    btnEntrar = new QPushButton(QStringLiteral("Entrar"), tabLogin);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), tabLogin);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    lnkEsqueciSenha = Link(QStringLiteral("lnkEsqueciSenha"), QStringLiteral("Esqueci minha senha"), tabLogin);
    connect(lnkEsqueciSenha, &QLabel::linkActivated, this, [this] { MostraRecupera(tabRecUsuario); });
    lnkIncluirEmpresaLogin =
        Link(QStringLiteral("lnkIncluirEmpresaLogin"), QStringLiteral("Incluir Outra Empresa"), tabLogin);
    connect(lnkIncluirEmpresaLogin, &QLabel::linkActivated, this, [this] { MostraCadastro(); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVoltar);
    botoes->addStretch();
    botoes->addWidget(btnEntrar);
    l->addWidget(legenda);
    l->addWidget(edtUsuario);
    l->addWidget(edtSenha);
    l->addWidget(lblErroLogin);
    l->addLayout(botoes);
    l->addWidget(lnkEsqueciSenha);
    l->addWidget(lnkIncluirEmpresaLogin);
    l->addStretch();
    connect(btnEntrar, &QPushButton::clicked, this, [this] { Entrar(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { MostraEmpresa(); });
  }

  // Company registration: the document first, then the network and the first user.
  tabEmpresaCadastro = pagina("tabEmpresaCadastro");
  FcdsCadastroEmpresa = std::make_unique<qv::data::DataSet>();
  FcdsCadastroRede = std::make_unique<qv::data::DataSet>();
  TControleEmpresa::CriaCamposCadastro(*FcdsCadastroEmpresa);
  TControleEmpresa::CriaCamposRede(*FcdsCadastroRede);
  {
    auto* l = new QVBoxLayout(tabEmpresaCadastro);
    auto* tipo = new QHBoxLayout;
    rbCNPJ = new QRadioButton(QStringLiteral("CNPJ"), tabEmpresaCadastro);
    rbCNPJ->setObjectName(QStringLiteral("rbCNPJ"));
    rbCPF = new QRadioButton(QStringLiteral("CPF e Inscrição Rural"), tabEmpresaCadastro);
    rbCPF->setObjectName(QStringLiteral("rbCPF"));
    tipo->addWidget(rbCNPJ);
    tipo->addWidget(rbCPF);
    tipo->addStretch();
    auto* documento = new QHBoxLayout;
    edtCNPJ = new QLineEdit(tabEmpresaCadastro);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    // The first 12 places take letters too (CNPJs issued since July 2026), typed in any case.
    edtCNPJ->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-99"));
    // Named by the choice above them: what a screen reader says of the box.
    edtCNPJ->setAccessibleName(QStringLiteral("CNPJ"));
    edtCPF = new QLineEdit(tabEmpresaCadastro);
    edtCPF->setObjectName(QStringLiteral("edtCPF"));
    edtCPF->setInputMask(QStringLiteral("999.999.999-99"));
    edtCPF->setAccessibleName(QStringLiteral("CPF"));
    edtInscricaoRural = Caixa(QStringLiteral("edtInscricaoRural"), QStringLiteral("Inscrição Rural"), tabEmpresaCadastro);
    documento->addWidget(edtCNPJ);
    documento->addWidget(edtCPF);
    documento->addWidget(edtInscricaoRural);

    grpRede = new QGroupBox(tabEmpresaCadastro);
    grpRede->setObjectName(QStringLiteral("grpRede"));
    auto* fr = new QFormLayout(grpRede);
    edtNomeRede = Caixa(QStringLiteral("edtNomeRede"), QStringLiteral("Nome da Rede"), grpRede);
    fr->addRow(edtNomeRede);

    grpUsuario = new QGroupBox(QStringLiteral("Informe seus Dados para obter acesso ao sistema"), tabEmpresaCadastro);
    grpUsuario->setObjectName(QStringLiteral("grpUsuario"));
    auto* fu = new QFormLayout(grpUsuario);
    // Pre-filled from the maker's customer register where it knows the company; always editable.
    edtRazao = Caixa(QStringLiteral("edtRazao"), QStringLiteral("Razão Social"), grpUsuario);
    edtFantasia = Caixa(QStringLiteral("edtFantasia"), QStringLiteral("Nome Fantasia"), grpUsuario);
    edtNome = Caixa(QStringLiteral("edtNome"), QStringLiteral("Nome"), grpUsuario);
    edtLogin = Caixa(QStringLiteral("edtLogin"), QStringLiteral("Usuário"), grpUsuario);
    edtSenhaCadastro = Caixa(QStringLiteral("edtSenhaCadastro"), QStringLiteral("Senha"), grpUsuario);
    edtSenhaCadastro->setEchoMode(QLineEdit::Password);
    auto* olho = edtSenhaCadastro->addAction(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic")),
                                              QLineEdit::TrailingPosition);
    olho->setObjectName(QStringLiteral("actOlhoSenhaCadastro"));
    connect(olho, &QAction::triggered, this, [this] {
      edtSenhaCadastro->setEchoMode(edtSenhaCadastro->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                        : QLineEdit::Password);
    });
    for (QLineEdit* e : {edtRazao, edtFantasia, edtNome, edtLogin, edtSenhaCadastro}) fu->addRow(e);
    // A name longer than its column, or a customer-register value the company cannot keep whole.
    lblAvisoCadastro = Erro(QStringLiteral("lblAvisoCadastro"), QString(), grpUsuario);
    fu->addRow(lblAvisoCadastro);
    // Typing stops where the column ends; a longer text shown whole can only be shortened.
    for (const auto& [caixa, classe, propriedade] : CaixasComColuna())
      if (const int n = TamanhoColuna(classe, propriedade); n > 0) {
        caixa->setMaxLength(n);
        connect(caixa, &QLineEdit::textChanged, this, [this, caixa = caixa, n = n] {
          LimitaAoTexto(caixa, n);
          AtualizaAvisoCadastro();
        });
      }

    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), tabEmpresaCadastro);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnVoltarCadastro = new QPushButton(QStringLiteral("Voltar"), tabEmpresaCadastro);
    btnVoltarCadastro->setObjectName(QStringLiteral("btnVoltarCadastro"));
    // Why "Adicionar" is off, in words on the screen rather than in a tip that shows only on hover.
    auto* falta = new QLabel(tabEmpresaCadastro);
    falta->setObjectName(QStringLiteral("lblFaltaAdicionar"));
    falta->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVoltarCadastro);
    botoes->addWidget(falta, 1);
    botoes->addWidget(btnAdicionar);
    // The whole form is taller than the window's fixed size: it scrolls, above buttons that stay.
    auto* formulario = new QWidget;
    auto* lf = new QVBoxLayout(formulario);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addLayout(tipo);
    lf->addLayout(documento);
    lf->addWidget(grpRede);
    lf->addWidget(grpUsuario);
    lf->addStretch();
    auto* rolagem = new QScrollArea(tabEmpresaCadastro);
    rolagem->setObjectName(QStringLiteral("sbxCadastro"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(formulario);
    l->addWidget(rolagem, 1);
    l->addLayout(botoes);

    connect(rbCNPJ, &QRadioButton::toggled, this, [this](bool cnpj) {
      edtCNPJ->setVisible(cnpj);
      edtCPF->setVisible(!cnpj);
      edtInscricaoRural->setVisible(!cnpj);
      edtCNPJ->clear();
      edtCPF->clear();
      edtInscricaoRural->clear();
    });
    for (QLineEdit* e : {edtCNPJ, edtCPF, edtInscricaoRural})
      connect(e, &QLineEdit::editingFinished, this, [this, e] {
        // Leaving a box by a click elsewhere is not a search; Enter and Tab are.
        if (!e->isModified()) return;
        e->setModified(false);
        qv::ui::guarded([&] { PesquisarEmpresa(); });
      });
    for (QLineEdit* e : {edtNomeRede, edtRazao, edtNome, edtLogin, edtSenhaCadastro})
      connect(e, &QLineEdit::textChanged, this, [this] { AtualizaAdicionar(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { Adicionar(); });
    connect(btnVoltarCadastro, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { CarregaEmpresas(); }); });
  }
  // Password recovery: user, code, new password.
  tabRecuperaSenha = pagina("tabRecuperaSenha");
  {
    auto* l = new QVBoxLayout(tabRecuperaSenha);
    auto* legenda = new QLabel(QStringLiteral("Vemos que está tentando recuperar sua senha de login..."), tabRecuperaSenha);
    legenda->setObjectName(QStringLiteral("lblRecuperaSenha"));
    legenda->setWordWrap(true);
    pgRecupera = new QStackedWidget(tabRecuperaSenha);
    pgRecupera->setObjectName(QStringLiteral("pgRecupera"));
    auto interna = [&](const char* nome) {
      auto* w = new QWidget(pgRecupera);
      w->setObjectName(QString::fromLatin1(nome));
      pgRecupera->addWidget(w);
      return new QVBoxLayout(w);
    };
    auto olho = [this](QLineEdit* e, const char* nome) {
      e->setEchoMode(QLineEdit::Password);
      auto* a = e->addAction(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic")), QLineEdit::TrailingPosition);
      a->setObjectName(QString::fromLatin1(nome));
      connect(a, &QAction::triggered, this, [e] {
        e->setEchoMode(e->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
      });
    };

    auto* lu = interna("tabRecUsuario");
    tabRecUsuario = pgRecupera->widget(0);
    edtRecUsuario = Caixa(QStringLiteral("edtRecUsuario"), QStringLiteral("Usuário/Email"), tabRecUsuario);
    lblErroRecUsuario = Erro(QStringLiteral("lblErroRecUsuario"), QStringLiteral("Usuário ou email inválido "), tabRecUsuario);
    lu->addWidget(new QLabel(QStringLiteral("Informe seu usuário ou Email"), tabRecUsuario));
    lu->addWidget(edtRecUsuario);
    lu->addWidget(lblErroRecUsuario);
    lu->addStretch();

    auto* lc = interna("tabRecCodigo");
    tabRecCodigo = pgRecupera->widget(1);
    auto* avisoCodigo = new QLabel(
        QStringLiteral("Como uma medida adicional de segurança, você precisará conceder acesso a alteração de senha "
                       "inserindo o código especial que acabamos de enviar para o seu endereço de email "),
        tabRecCodigo);
    avisoCodigo->setWordWrap(true);
    lblDestino = new QLabel(tabRecCodigo);
    lblDestino->setObjectName(QStringLiteral("lblDestino"));
    edtCodigo = new QLineEdit(tabRecCodigo);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setPlaceholderText(QStringLiteral("insira o seu código aqui..."));
    lblCodigoInvalido = Erro(QStringLiteral("lblCodigoInvalido"), QString::fromUtf8(TControleLogin::kMsgCodigoInvalido),
                             tabRecCodigo);
    lc->addWidget(avisoCodigo);
    lc->addWidget(lblDestino);
    lc->addWidget(edtCodigo);
    lc->addWidget(lblCodigoInvalido);
    lc->addStretch();

    auto* ls = interna("tabRecSenha");
    tabRecSenha = pgRecupera->widget(2);
    edtNovaSenha = Caixa(QStringLiteral("edtNovaSenha"), QStringLiteral("Senha"), tabRecSenha);
    edtConfirmaSenha = Caixa(QStringLiteral("edtConfirmaSenha"), QStringLiteral("Confirme a Senha"), tabRecSenha);
    olho(edtNovaSenha, "actOlhoNovaSenha");
    olho(edtConfirmaSenha, "actOlhoConfirmaSenha");
    lblSenhasDiferentes =
        Erro(QStringLiteral("lblSenhasDiferentes"), QStringLiteral("Favor inserir senhas idênticas"), tabRecSenha);
    ls->addWidget(new QLabel(QStringLiteral("Informe sua nova senha"), tabRecSenha));
    ls->addWidget(edtNovaSenha);
    ls->addWidget(edtConfirmaSenha);
    ls->addWidget(lblSenhasDiferentes);
    ls->addStretch();

    btnAvancar = new QPushButton(QStringLiteral("Avançar"), tabRecuperaSenha);
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    btnVoltarRecupera = new QPushButton(QStringLiteral("Voltar"), tabRecuperaSenha);
    btnVoltarRecupera->setObjectName(QStringLiteral("btnVoltarRecupera"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVoltarRecupera);
    botoes->addStretch();
    botoes->addWidget(btnAvancar);
    l->addWidget(legenda);
    l->addWidget(pgRecupera);
    l->addLayout(botoes);
    for (QLineEdit* e : {edtRecUsuario, edtCodigo, edtConfirmaSenha}) e->installEventFilter(this);
    connect(btnAvancar, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { AvancarRecupera(); }); });
    connect(btnVoltarRecupera, &QPushButton::clicked, this, [this] { VoltarRecupera(); });
  }

  // Wait page.
  tabEspera = pagina("tabEspera");
  {
    auto* l = new QVBoxLayout(tabEspera);
    auto* fixo = new QLabel(QStringLiteral("É a sua existência que nos faz aperfeiçoar a qualidade de nossos produtos! "
                                           "Obrigado por fazer parte do nosso universo!"),
                            tabEspera);
    fixo->setWordWrap(true);
    lblProgresso = new QLabel(tabEspera);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    l->addWidget(fixo);
    l->addWidget(lblProgresso);
    l->addStretch();
  }
  tmrGauge = new QTimer(this);
  tmrGauge->setInterval(50);
  connect(tmrGauge, &QTimer::timeout, this, [this] { FArco = FArco - 8 < -89 ? 269 : FArco - 8; });
  connect(pgPrincipal, &QStackedWidget::currentChanged, this, [this] {
    if (pgPrincipal->currentWidget() != tabEspera) tmrGauge->stop();
  });
  // Until the company list is read.
  pgPrincipal->setCurrentWidget(tabEspera);
}

TForm_Tela_Login::~TForm_Tela_Login() = default;

std::vector<TForm_Tela_Login::CaixaComColuna> TForm_Tela_Login::CaixasComColuna() const {
  return {{edtRazao, "TEmpresa", "RAZAO"},
          {edtFantasia, "TEmpresa", "FANTASIA"},
          {edtNome, "TUsuario", "NOME"},
          {edtLogin, "TUsuario", "LOGIN"},
          {edtNomeRede, "TRede", "DESCRICAO"}};
}

qv::data::DataSet& TForm_Tela_Login::cdsLogin() { return *FcdsLogin; }
const qv::data::DataSet& TForm_Tela_Login::cdsCadastroEmpresa() const { return *FcdsCadastroEmpresa; }

void TForm_Tela_Login::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FAberto || CadastrandoViaConversor) return;
  FAberto = true;
  // The rest runs once the window is painted.
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([&] { CarregaEmpresas(); }); });
}

void TForm_Tela_Login::CarregaEmpresas() {
  IncProgress("Carregando Dados da empresa", true);
  const bool lida = TListaEmpresas::Carrega(*FcdsLogin);
  lnkIncluirEmpresa->setVisible(!TrocaUsuario);
  if (!lida) {
    // Neither the workstation's file nor the server gave a list: an empty list is not "no company
    // yet", so the registration page is not offered in its place.
    MostraEmpresa();
    lblErroEmpresa->setText(QStringLiteral("Servidor Inoperante!"));
    lblErroEmpresa->show();
  } else if (FcdsLogin->RecordCount() == 1) {
    PreencheCartoes();
    EscolheEmpresa();
  } else if (FcdsLogin->RecordCount() == 0) {
    MostraCadastro();
  } else {
    MostraEmpresa();
  }
}

void TForm_Tela_Login::PreencheCartoes() {
  const QSignalBlocker bloqueio(lstEmpresas);
  lstEmpresas->clear();
  auto& ds = *FcdsLogin;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const QString razao = QString::fromStdString(ds.FieldByName("RAZAO").AsString());
    QString texto = razao + QLatin1Char('\n') + QString::fromStdString(ds.FieldByName("FANTASIA").AsString()) +
                    QLatin1Char('\n') + QString::fromStdString(ds.FieldByName("CNPJ").AsString());
    const QString rural = QString::fromStdString(ds.FieldByName("INSCRICAO_RURAL").AsString());
    if (!rural.isEmpty()) texto += QStringLiteral("  ") + rural;
    auto* item = new QListWidgetItem(texto, lstEmpresas);
    item->setData(Qt::UserRole, QString::fromStdString(ds.FieldByName("CNPJ").AsString()));
    item->setSizeHint(QSize(454, 56));
  }
  lstEmpresas->setVerticalScrollBarPolicy(ds.RecordCount() <= 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  ds.First();
  if (lstEmpresas->count() > 0) lstEmpresas->setCurrentRow(0);
}

void TForm_Tela_Login::MostraEmpresa() {
  FcdsLogin->SetFiltered(false);
  edtFiltro->blockSignals(true);
  edtFiltro->clear();
  edtFiltro->blockSignals(false);
  PreencheCartoes();
  pgPrincipal->setCurrentWidget(tabEmpresa);
  edtFiltro->setVisible(FcdsLogin->RecordCount() > 3);
  btnProximo->setEnabled(lstEmpresas->currentRow() >= 0);
  lblErroEmpresa->clear();
  lblErroEmpresa->hide();
  lstEmpresas->setFocus();
}

void TForm_Tela_Login::AplicaFiltro(const QString& texto) {
  auto& ds = *FcdsLogin;
  const std::string t = texto.trimmed().isEmpty() ? std::string() : texto.toStdString();
  if (t.empty()) {
    ds.SetFiltered(false);
  } else {
    // Legal or trade name containing the text, or CNPJ starting with it (as typed).
    ds.SetFilter([t](const qv::data::Registro& r) {
      auto texto = [&](const char* campo) { return r[campo].IsEmptyOrNull() ? std::string() : r[campo].AsString(); };
      return texto("RAZAO").find(t) != std::string::npos || texto("FANTASIA").find(t) != std::string::npos ||
             texto("CNPJ").rfind(t, 0) == 0;
    });
    ds.SetFiltered(true);
  }
  PreencheCartoes();
  btnProximo->setEnabled(ds.RecordCount() > 0);
}

void TForm_Tela_Login::EscolheEmpresa() {
  auto& ds = *FcdsLogin;
  if (ds.IsEmpty()) return;
  // The card chosen, whatever row the list's filling left current.
  if (auto* item = lstEmpresas->currentItem())
    ds.Locate("CNPJ", {qv::data::Variant(item->data(Qt::UserRole).toString().toStdString())});
  auto* sistema = TSistema::Instancia();
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!sistema || !dao) throw std::runtime_error("Sessão não iniciada.");
  auto inoperante = [&] {
    MostraEmpresa();
    lblErroEmpresa->setText(QStringLiteral("Servidor Inoperante!"));
    lblErroEmpresa->show();
  };
  const int tenante = qv::text::Estreito<int>(ds.FieldByName("TENANTE").AsInteger(), "TENANTE");
  if (!telalogin_detail::SelecionaServidor(tenante, *sistema, *dao)) {
    // An unknown tenant: the list is read once more and the same company tried again.
    const std::string cnpj = ds.FieldByName("CNPJ").AsString();
    const bool recarregou = TListaEmpresas::Carrega(ds) && ds.Locate("CNPJ", {qv::data::Variant(cnpj)});
    if (!recarregou ||
        !telalogin_detail::SelecionaServidor(qv::text::Estreito<int>(ds.FieldByName("TENANTE").AsInteger(), "TENANTE"), *sistema, *dao))
      return inoperante();
  }
  sistema->SetIDEmpresa(ds.FieldByName("EMPRESA").AsInteger());
  sistema->SetIDRede(ds.FieldByName("REDE").AsInteger());
  TControleServidor servidor;
  if (!servidor.verifica_status()) return inoperante();
  MostraLogin();
}

void TForm_Tela_Login::MostraLogin() {
  auto& ds = *FcdsLogin;
  const std::string cnpj = ds.IsEmpty() ? std::string() : ds.FieldByName("CNPJ").AsString();
  ds.SetFiltered(false);
  ds.Locate("CNPJ", {qv::data::Variant(cnpj)});
  pgPrincipal->setCurrentWidget(tabLogin);
  btnVoltar->setVisible(ds.RecordCount() > 1);
  lnkIncluirEmpresaLogin->setVisible(ds.RecordCount() == 1);
  lblErroLogin->hide();
  edtUsuario->clear();
  edtSenha->clear();
  edtUsuario->setFocus();
}

void TForm_Tela_Login::Entrar() {
  FcClose = false;
  const std::string login = edtUsuario->text().toStdString();
  const std::string senha = edtSenha->text().toStdString();
  try {
    IncProgress("Carregando dados do usuário ...", false);
    if (edtSenha->text().trimmed().isEmpty() || edtUsuario->text().trimmed().isEmpty())
      throw std::runtime_error("Usuário ou Senha Inválida");
    auto& ds = *FcdsLogin;
    TControleLogin::Logar(
        login, senha, [this](const std::string& t, bool timer) { IncProgress(t, timer); },
        ds.FieldByName("CODIGO").AsInteger(), ds.FieldByName("EMPRESA").AsInteger());
    // The maker's web API, where this installation has one.
    if (!qv::core::ConfiguracaoRedeAtual().webApiUrl.empty()) {
      try {
        qv::core::GetAuthorization().CreateSession({ds.FieldByName("CNPJ").AsString(), login, senha});
      } catch (const std::exception&) {
        throw std::runtime_error("Servidor temporariamente indisponível. Tente Novamente!");
      }
    }
    FcClose = true;
    accept();
  } catch (const std::exception& e) {
    MostraLogin();
    lblErroLogin->setText(QString::fromStdString(e.what()));
    edtUsuario->selectAll();
    lblErroLogin->show();
  }
}

void TForm_Tela_Login::MostraCadastro() {
  TControleEmpresa::CriaCamposCadastro(*FcdsCadastroEmpresa);
  FcdsCadastroEmpresa->Append();
  TControleEmpresa::CriaCamposRede(*FcdsCadastroRede);
  pgPrincipal->setCurrentWidget(tabEmpresaCadastro);
  {
    const QSignalBlocker b(rbCNPJ);
    rbCNPJ->setChecked(true);
  }
  edtCNPJ->show();
  edtCPF->hide();
  edtInscricaoRural->hide();
  for (QLineEdit* e : {edtCNPJ, edtCPF, edtInscricaoRural, edtNomeRede, edtRazao, edtFantasia, edtNome, edtLogin,
                       edtSenhaCadastro}) {
    e->clear();
    e->setReadOnly(false);
  }
  FNomesDoCadastro = false;
  FDeixadosDoCadastro.clear();
  AtualizaAvisoCadastro();
  grpRede->hide();
  grpUsuario->hide();
  btnVoltarCadastro->show();
  btnAdicionar->setEnabled(false);
  btnAdicionar->setToolTip(QStringLiteral("Informe o CNPJ (ou o CPF e a Inscrição Rural) da empresa."));
  if (auto* falta = findChild<QLabel*>(QStringLiteral("lblFaltaAdicionar"))) falta->setText(btnAdicionar->toolTip());
  edtCNPJ->setFocus();
}

void TForm_Tela_Login::AtualizaAdicionar() {
  // What the form still needs, in its order; the disabled button's tip names it (the boxes' hints are
  // their captions).
  QStringList faltam;
  auto exige = [&faltam](QLineEdit* e) {
    if (e->text().trimmed().isEmpty()) faltam << e->placeholderText();
  };
  bool ok = false;
  if (grpUsuario->isVisibleTo(tabEmpresaCadastro)) {
    for (QLineEdit* e : {edtNomeRede, edtRazao, edtNome, edtLogin, edtSenhaCadastro}) exige(e);
    ok = faltam.isEmpty();
  } else if (grpRede->isVisibleTo(tabEmpresaCadastro)) {
    exige(edtNomeRede);
    ok = faltam.isEmpty();
  }
  btnAdicionar->setEnabled(ok);
  btnAdicionar->setToolTip(faltam.isEmpty() ? QString()
                                            : QStringLiteral("Falta preencher: ") + faltam.join(QStringLiteral(", ")) +
                                                  QLatin1Char('.'));
  if (auto* falta = findChild<QLabel*>(QStringLiteral("lblFaltaAdicionar"))) falta->setText(btnAdicionar->toolTip());
}

void TForm_Tela_Login::AtualizaAvisoCadastro() {
  QStringList linhas;
  for (const auto& [caixa, classe, propriedade] : CaixasComColuna()) {
    const int n = telalogin_detail::TamanhoColuna(classe, propriedade);
    const std::string texto = caixa->text().trimmed().toStdString();
    if (n > 0 && qv::data::utf8::Length(texto) > static_cast<std::size_t>(n))
      linhas << QString::fromStdString(qv::data::MensagemTextoLongo(caixa->placeholderText().toStdString(), n,
                                                                    qv::data::utf8::Length(texto))) +
                    QStringLiteral(" Abrevie-o antes de adicionar.");
  }
  if (!FDeixadosDoCadastro.empty()) {
    QStringList deixados;
    for (const auto& d : FDeixadosDoCadastro) deixados << QString::fromStdString(d);
    linhas << QStringLiteral("Do cadastro de clientes, não cabem na empresa e ficam para a janela da empresa: ") +
                  deixados.join(QStringLiteral(", ")) + QLatin1Char('.');
  }
  lblAvisoCadastro->setText(linhas.join(QLatin1Char('\n')));
  lblAvisoCadastro->setVisible(!linhas.isEmpty());
}

void TForm_Tela_Login::PesquisarEmpresa() {
  using telalogin_detail::SemMascara;
  const bool cnpj = rbCNPJ->isChecked();
  QString documento = cnpj ? edtCNPJ->text() : edtCPF->text();
  const QString rural = cnpj ? QString() : edtInscricaoRural->text().trimmed();
  if (!cnpj && (SemMascara(documento).isEmpty() || SemMascara(rural).isEmpty())) return;
  if (SemMascara(documento).isEmpty()) return;
  grpRede->hide();
  grpUsuario->hide();
  btnAdicionar->setEnabled(false);
  // The central server answers the tenancy questions.
  if (!TControleEmpresa::SelecionaServidor(1)) throw std::runtime_error("Servidor Inoperante!");
  auto* sistema = TSistema::Instancia();
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!sistema || !dao) throw std::runtime_error("Sessão não iniciada.");
  if (cnpj) {
    // The maker's own CNPJ: its people usually mean the test company.
    const auto padroes = PadroesConfiguracaoAtual();
    const QString propria = SemMascara(QString::fromStdString(padroes.cnpjEmpresaPropria));
    const QString teste = SemMascara(QString::fromStdString(padroes.cnpjEmpresaTeste));
    if (!propria.isEmpty() && !teste.isEmpty() && SemMascara(documento) == propria &&
        qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromUtf8(kPerguntaEmpresaTeste))) {
      edtCNPJ->setText(teste);  // the box's input mask puts the dots and slash back
      documento = edtCNPJ->text();
    }
  }
  // The reads below must carry no company filter.
  sistema->SetIDEmpresa(0);
  auto& lista = *FcdsLogin;
  lista.SetFiltered(false);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    const auto& ir = lista.FieldByName("INSCRICAO_RURAL");
    if (QString::fromStdString(lista.FieldByName("CNPJ").AsString()) == documento &&
        (cnpj || QString::fromStdString(ir.IsNull() ? std::string() : ir.AsString()) == rural)) {
      throw std::runtime_error("Empresa já cadastrada para essa máquina!");
    }
  }
  TControleEmpresa controle;
  const int tenante = controle.PesquisaTenantePorDocumento(documento.toStdString(), rural.toStdString());
  auto& empresa = *FcdsCadastroEmpresa;
  auto& rede = *FcdsCadastroRede;
  TControleEmpresa::CriaCamposRede(rede);
  if (tenante > 0) {
    if (!TControleEmpresa::SelecionaServidor(tenante))
      throw std::runtime_error(TControleEmpresa::kMsgServidorTenante + std::to_string(tenante));
    // In the workstation list's fields: an existing company is only added there.
    TListaEmpresas::CriaCampos(empresa);
    const auto achadas =
        controle.Servico().Empresas(documento.toStdString(), cnpj ? std::string() : rural.toStdString());
    TListaEmpresas::PreencheDoServidor(empresa, achadas);
    if (empresa.IsEmpty()) throw std::runtime_error("Empresa não encontrada no servidor do tenante.");
    empresa.First();
    empresa.Edit();
    empresa.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{tenante}));
    empresa.Post();
    sistema->SetIDEmpresa(empresa.FieldByName("EMPRESA").AsInteger());
    const auto& primeira = achadas["empresas"][0];
    edtNomeRede->setText(primeira.contains("rede") && primeira["rede"].is_string()
                             ? QString::fromStdString(primeira["rede"].get<std::string>())
                             : QString());
    edtNomeRede->setReadOnly(true);
    grpRede->show();
    AtualizaAdicionar();
    return;
  }

  // A new company: pre-filled from the maker's customer register where this installation has one;
  // a document the register does not know (or no register) is named by the user.
  qv::data::DataSet clientes;
  TCadastroClientes cadastro;
  if (cadastro.Configurado()) cadastro.PesquisaCliente(cnpj, documento.toStdString(), rural.toStdString(), clientes);
  const bool doCadastro = clientes.Active() && !clientes.IsEmpty();
  TControleEmpresa::CriaCamposCadastro(empresa);
  empresa.Append();
  if (doCadastro) {
    clientes.First();
    const auto preenchido = telalogin_detail::PreencheDoCliente(clientes, empresa, cnpj);
    FDeixadosDoCadastro = preenchido.deixados;
    telalogin_detail::MostraInteiro(edtRazao, QString::fromStdString(preenchido.razao),
                                    telalogin_detail::TamanhoColuna("TEmpresa", "RAZAO"));
    telalogin_detail::MostraInteiro(edtFantasia, QString::fromStdString(preenchido.fantasia),
                                    telalogin_detail::TamanhoColuna("TEmpresa", "FANTASIA"));
  } else {
    FDeixadosDoCadastro.clear();
    empresa.FieldByName("CNPJ").SetAsString(documento.toStdString());
    if (!cnpj) empresa.FieldByName("IR").SetAsString(rural.toStdString());
    empresa.FieldByName("CODMUNICIPIO").SetValue(qv::data::Variant(std::int64_t{0}));
    empresa.FieldByName("TIPOIMPOSTO")
        .SetValue(qv::data::Variant(std::int64_t{TControleEmpresa::TipoImpostoDoRegime({})}));
    empresa.FieldByName("NOVA").SetAsString("S");
    // Names of another customer must not stay in the boxes; names the user typed do.
    if (FNomesDoCadastro) {
      edtRazao->clear();
      edtFantasia->clear();
    }
  }
  FNomesDoCadastro = doCadastro;
  AtualizaAvisoCadastro();
  const int grupo = controle.PesquisaTenanteDoGrupo(documento.toStdString(), rural.toStdString(), cnpj);
  empresa.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{grupo}));
  empresa.Post();
  edtNomeRede->clear();
  edtNomeRede->setReadOnly(false);
  // A company registered before any login goes into a network of its own: the workstations'
  // credential alone joins no network whose companies are in use. Where a company of its group is
  // known, the registration asks to join its network (the server finds it), and a user of that
  // network with the right accepts.
  if (grupo > 0) {
    empresa.Edit();
    empresa.FieldByName("REDEGRUPO").SetValue(qv::data::Variant(std::int64_t{1}));
    empresa.Post();
  }
  if (rede.IsEmpty()) {
    TControleEmpresa::CriaCamposRede(rede);
    rede.Append();
    rede.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{0}));
    rede.Post();
  }
  grpRede->show();
  grpUsuario->show();
  // The network's name comes first in the form; Tab goes on from it to the company's.
  (edtNomeRede->text().trimmed().isEmpty() ? edtNomeRede : edtRazao)->setFocus();
  AtualizaAdicionar();
}

void TForm_Tela_Login::Adicionar() {
  // A text longer than its column is refused, never cut: nothing is written, and the page stays as
  // it is for the user to shorten it.
  const auto* nova = FcdsCadastroEmpresa->FindField("NOVA");
  const bool cabem = qv::ui::guarded([&] {
    if (!nova || nova->IsNull() || nova->AsString() != "S") return;  // an existing company: no box is written
    for (const auto& [caixa, classe, propriedade] : CaixasComColuna()) {
      const int n = telalogin_detail::TamanhoColuna(classe, propriedade);
      const std::string texto = caixa->text().trimmed().toStdString();
      if (n > 0 && qv::data::utf8::Length(texto) > static_cast<std::size_t>(n))
        throw std::runtime_error(qv::data::MensagemTextoLongo(caixa->placeholderText().toStdString(), n,
                                                              qv::data::utf8::Length(texto)));
    }
  });
  if (!cabem) return;
  qv::ui::guarded([&] {
    IncProgress("Inicializando cadastro da empresa", true);
    auto& empresa = *FcdsCadastroEmpresa;
    if (nova && !nova->IsNull() && nova->AsString() == "S") {
      empresa.First();
      empresa.Edit();
      empresa.FieldByName("RAZAO").SetAsString(edtRazao->text().trimmed().toStdString());
      const QString fantasia = edtFantasia->text().trimmed().isEmpty() ? edtRazao->text() : edtFantasia->text();
      empresa.FieldByName("FANTASIA").SetAsString(fantasia.trimmed().toStdString());
      empresa.Post();
      auto& rede = *FcdsCadastroRede;
      if (!rede.IsEmpty() && rede.FieldByName("CODIGO").AsInteger() == 0) {
        rede.Edit();
        rede.FieldByName("DESCRICAO").SetAsString(edtNomeRede->text().trimmed().toStdString());
        rede.Post();
      }
      TControleEmpresa controle;
      controle.Cadastrar(empresa, rede, [this](const std::string& t, bool timer) { IncProgress(t, timer); },
                         edtSenhaCadastro->text().toStdString(), edtLogin->text().trimmed().toStdString(),
                         edtNome->text().trimmed().toStdString(), edtNomeRede->text().trimmed().toStdString());
      if (const auto* grupo = empresa.FindField("REDEGRUPO"); grupo && !grupo->IsNull() && grupo->AsInteger() > 0)
        qv::ui::service().message(qv::ui::MessageKind::Information,
                                  QStringLiteral("A empresa foi cadastrada em uma rede própria. O pedido para entrar na "
                                                 "rede do seu grupo aguarda a aceitação de um usuário dessa rede."));
    }
    TListaEmpresas::Adiciona(empresa);
  });
  // Whatever happened, the list is read again and the page chosen as at opening.
  qv::ui::guarded([&] { CarregaEmpresas(); });
}

void TForm_Tela_Login::MostraRecupera(QWidget* pagina) {
  pgPrincipal->setCurrentWidget(tabRecuperaSenha);
  pgRecupera->setCurrentWidget(pagina);
  if (pagina == tabRecUsuario) {
    lblErroRecUsuario->hide();
    edtRecUsuario->clear();
    FUsuarioRecupera.clear();
    FCodigoLiberacao.clear();
    edtRecUsuario->setFocus();
  } else if (pagina == tabRecCodigo) {
    edtCodigo->clear();
    lblCodigoInvalido->hide();
    FCodigoLiberacao.clear();
    edtCodigo->setFocus();
  } else {
    edtNovaSenha->clear();
    edtConfirmaSenha->clear();
    lblSenhasDiferentes->hide();
    edtNovaSenha->setFocus();
  }
}

void TForm_Tela_Login::AvancarRecupera() {
  auto& ds = *FcdsLogin;
  const std::int64_t empresa = ds.IsEmpty() ? 0 : ds.FieldByName("EMPRESA").AsInteger();
  QWidget* pagina = pgRecupera->currentWidget();
  if (pagina == tabRecUsuario) {
    const std::string usuario = edtRecUsuario->text().trimmed().toStdString();
    IncProgress("Enviando e-mail da chave de liberação!", true);
    try {
      const std::string destino = TControleLogin::RecuperaSenha(empresa, usuario);
      FUsuarioRecupera = usuario;
      lblDestino->setText(QString::fromStdString(destino));
      MostraRecupera(tabRecCodigo);
    } catch (const std::exception& e) {
      pgPrincipal->setCurrentWidget(tabRecuperaSenha);
      pgRecupera->setCurrentWidget(tabRecUsuario);
      lblErroRecUsuario->setText(QString::fromStdString(e.what()));
      lblErroRecUsuario->show();
    }
  } else if (pagina == tabRecCodigo) {
    const std::string codigo = edtCodigo->text().trimmed().toStdString();
    if (!codigo.empty() && TControleLogin::ConfereCodigo(empresa, FUsuarioRecupera, codigo)) {
      FCodigoLiberacao = codigo;
      MostraRecupera(tabRecSenha);
    } else {
      lblCodigoInvalido->show();
      edtCodigo->setFocus();
    }
  } else {
    const QString senha = edtNovaSenha->text().trimmed();
    if (senha != edtConfirmaSenha->text().trimmed()) {
      lblSenhasDiferentes->setText(QStringLiteral("Favor inserir senhas idênticas"));
      lblSenhasDiferentes->show();
      return;
    }
    // A blank password would lock the user out: the login refuses blank passwords.
    if (senha.isEmpty()) {
      lblSenhasDiferentes->setText(QStringLiteral("Usuário ou Senha Inválida"));
      lblSenhasDiferentes->show();
      edtNovaSenha->setFocus();
      return;
    }
    try {
      TControleLogin::RedefineSenha(empresa, FUsuarioRecupera, FCodigoLiberacao, senha.toStdString());
    } catch (const std::exception& e) {
      if (std::string(e.what()) != TControleLogin::kMsgCodigoInvalido) throw;
      // The code ran out meanwhile (expired or too many guesses): the user page asks for a new one.
      MostraRecupera(tabRecCodigo);
      lblCodigoInvalido->show();
      return;
    }
    FCodigoLiberacao.clear();
    FUsuarioRecupera.clear();
    MostraLogin();
  }
}

void TForm_Tela_Login::VoltarRecupera() {
  QWidget* pagina = pgRecupera->currentWidget();
  if (pagina == tabRecUsuario)
    MostraLogin();
  else if (pagina == tabRecCodigo)
    MostraRecupera(tabRecUsuario);
  else
    MostraRecupera(tabRecCodigo);
}

void TForm_Tela_Login::IncProgress(const std::string& texto, bool timer) {
  const QString t = QString::fromStdString(texto);
  QMetaObject::invokeMethod(this, [this, t, timer] { IncProgressGui(t, timer); },
                            thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void TForm_Tela_Login::IncProgressGui(const QString& texto, bool timer) {
  if (pgPrincipal->currentWidget() != tabEspera) {
    pgPrincipal->setCurrentWidget(tabEspera);
    FArco = 269;
  }
  FArco = FArco - 15 < -89 ? 269 : FArco - 15;
  lblProgresso->setText(texto);
  if (timer)
    tmrGauge->start();
  else
    tmrGauge->stop();
}

bool TForm_Tela_Login::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == lstEmpresas && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      qv::ui::guarded([&] { EscolheEmpresa(); });
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == edtRecUsuario || o == edtCodigo || o == edtConfirmaSenha) {
        btnAvancar->setFocus();
      } else if (o == edtSenha) {
        // The password is the last thing typed: Enter logs in, as "Entrar" does.
        btnEntrar->setFocus();
        btnEntrar->click();
      } else {
        focusNextChild();
      }
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      // Escape walks the fields back; from the first box to type in, the window closes, as Escape from a
      // window's first field does everywhere (the window opens with the cursor there).
      if (o == qv::ui::firstTypingField(this)) close();
      else focusPreviousChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TForm_Tela_Login::closeEvent(QCloseEvent* e) {
  // Closing the start-up login without logging in ends the program; the opener reads this.
  if (!FcClose && !TrocaUsuario) FEncerra = true;
  QDialog::closeEvent(e);
}

}  // namespace qv::app
