/*
 * Builds and runs the company registration form: a tab for the company, one for its accountant and
 * a CNAE list, each bound to in-memory datasets. Opening a record goes through DepoisDeDeEditar,
 * which reloads the detail datasets, keeps a loaded copy in the company object and refreshes the
 * parts of the screen that depend on field values. While the user types, an observer on the
 * company and accountant datasets keeps those parts in step. Gravar checks everything first and
 * aborts by exception, then lets the base class save, and only afterwards creates the integration
 * key and refreshes the session. AlteraItem is the step that hands the edited detail rows to the
 * company object.
 */
#include "registers/janelas/Form_Cadastro_Empresa.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/cadastros/ImagemEmpresa.h"
#include "app/integracao/Dominio.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Cep.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "core/gui/BuscaCEP.h"
#include "platform/data/Relogio.h"
#include "platform/data/Variant.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Empresa.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;

namespace empresa_detail {

// A stored row or one being typed in.
bool TemLinhaEmpresa(const DataSet& ds) { return ds.Active() && (!ds.IsEmpty() || janelas::EmEdicao(ds)); }

// Lets the caller write fields straight away: no row at all gives a new one, a row only being
// viewed goes into edit, and a row already in edit is left alone so that its pending values stay.
void EmEdicaoEmpresa(DataSet& ds) {
  if (!TemLinhaEmpresa(ds)) ds.Append();
  else if (!janelas::EmEdicao(ds)) ds.Edit();
}

// Keeps only the characters 0 to 9, so "12.345-6" becomes "123456" and a text without digits
// becomes empty.
std::string SoDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

using qv::core::EmpresaLogada;

}  // namespace empresa_detail

using namespace empresa_detail;

// Passes field changes on to the form's refresh methods. One instance listens to both the company
// and the accountant datasets, so every test compares the dataset's address as well as the field
// name; both have fields such as CNPJ and CEP under the same name.
class TForm_Cadastro_Empresa::Observador : public qv::data::DataSetObserver {
 public:
  explicit Observador(TForm_Cadastro_Empresa& j) : j_(j) {}
  void RecordChanged(DataSet& ds, int campo) override {
    // An index outside the field list points at no column, so it has to be dropped before
    // Fields(campo) is used.
    if (campo < 0 || campo >= ds.FieldCount()) return;
    const std::string& nome = ds.Fields(campo).FieldName();
    if (&ds == &j_.cdsDados && nome == "TIPOEMPRESA") j_.AtualizaAtividade();
    if (&ds == &j_.cdsDados && nome == "TIPOIMPOSTO") j_.AtualizaPaginaIbsCbs();
    if (&ds == &j_.cdsContador && nome == "USADOMINIO") j_.AtualizaDominio();
    // The TAF editor is not bound to the dataset, so the stored value is pushed into it here.
    // After SaiTAF pads "123", this is what makes the editor show "000000000123". QLineEdit does
    // not emit editingFinished on setText, so SaiTAF is not called again.
    if (&ds == &j_.cdsDados && nome == "TAF") j_.edtTaf_->setText(QString::fromStdString(ds.Fields(campo).AsString()));
  }

 private:
  TForm_Cadastro_Empresa& j_;
};

// The order matters: the lists and detail datasets get their columns first, because editors,
// combos and the grid are bound to them, then the widgets are made, and the observer is attached
// last.
TForm_Cadastro_Empresa::TForm_Cadastro_Empresa(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Empresa"));
  setWindowTitle(QStringLiteral("Cadastro Empresa"));
  NomeClasse = "TEmpresa";
  // The company's CODIGO is matched by CODEMPRESA in the detail records; DepoisDeDeEditar filters
  // the details by that same field.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODEMPRESA";
  SetExibePesquisa(true);
  // Companies are created by the self-registration of the login, never here.
  for (const char* nome : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) b->hide();

  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                     {"RAZAO", qv::core::ftString, 80, "Razão Social"},
                                     {"IE", qv::core::ftString, 20, "Inscrição Estadual"},
                                     {"IM", qv::core::ftString, 20, "Inscrição Municipal"},
                                     {"CNPJ", qv::core::ftString, 20, "CNPJ"}});
  // Code 1, Industria, is the value AtualizaAtividade and Gravar test for; renumbering this list
  // would break both.
  janelas::Lista(cdsRegime, {{0, "Comércio"}, {1, "Industria"}});
  janelas::Lista(cdsAtividade, {{0, "Ind. - Transformação"},
                       {1, "Ind. - Beneficiamento"},
                       {2, "Ind. - Montagem"},
                       {3, "Ind. - Acondicionamento ou Reacondicionamento"},
                       {4, "Ind. - Renovação ou Recondicionamento"},
                       {5, "Equiparado a Ind. - Por opção"},
                       {6, "Equiparado a Ind. - Importação Direta"},
                       {7, "Equiparado a Ind. - Por lei específica"},
                       {8, "Equiparado a Ind. - Não enquadrado nos códigos 05, 06 ou 07"},
                       {9, "Outros"}});
  // Only the columns are made here, so that the combo can be bound to them; the rows are loaded at
  // the end of the constructor.
  cdsTributacao.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsTributacao.AddFieldDef("TRIBUTACAO", qv::core::ftString, 100);
  cdsTributacao.CreateDataSet();
  // The columns come from the registered classes. They must exist before the display labels of
  // CODIGOTIPO and DESCRICAO are set further down, and before the accountant's edit masks are.
  qv::core::TRegistroClasses::CriaOuGenerica("TCnae")->CriaCamposCDS(cdsCnae, true);
  qv::core::TRegistroClasses::CriaOuGenerica("TContador")->CriaCamposCDS(cdsContador, true);
  // The accountant's documents and phones are typed in their usual forms, which are what is stored.
  for (auto [campo, mascara] : {std::pair{"CNPJ", "99\\.999\\.999\\/9999\\-99;1"}, {"CPF", "999\\.999\\.999\\-99;1"},
                                {"TELEFONE1", "\\(99\\)9999-9999;1"}, {"TELEFONE2", "\\(99\\)9999-9999;1"}})
    if (auto* f = cdsContador.FindField(campo)) f->EditMask = mascara;

  using namespace qv::core::gui;
  auto* raiz = new QVBoxLayout(PaginaDados());
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("pcEmpresa"));
  raiz->addWidget(paginas_);

  // ---- company page ----
  auto* paginaEmpresa = new QWidget;
  paginas_->addTab(paginaEmpresa, QStringLiteral("Empresa"));
  auto* corpo = new QHBoxLayout(paginaEmpresa);
  auto* grade = new QGridLayout;
  // Rows close enough for the company and three of its CNAEs under it to show whole at 1024x640.
  grade->setVerticalSpacing(2);
  corpo->addLayout(grade, 1);
  int linha = 0, coluna = 0;
  // Places a label and its editor in a grid of six columns, that is three pairs a row. A field of
  // width 2 takes four columns, one for the label and three for the editor. Razão Social at width
  // 2 fills columns 0 to 3; Fantasia, also width 2, would need 4 + 4 = 8 columns, more than 6, so
  // it starts the next row. Row, column and grid are captured by reference, which lets the
  // accountant page reuse this after resetting them.
  auto poe = [&](const char* rotulo, QWidget* w, int largura = 1) {
    if (coluna + largura * 2 > 6) {
      ++linha;
      coluna = 0;
    }
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    grade->addWidget(r, linha, coluna);
    grade->addWidget(w, linha, coluna + 1, 1, largura * 2 - 1);
    coluna += largura * 2;
    return r;
  };
  // The object name given here is what findChild looks up later, for instance to move the focus
  // after a CEP look-up, so renaming an editor means changing those places too.
  auto editor = [&](const char* nome, DataSet& ds, const char* campo, bool maiusculas = true) {
    auto* e = new DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&ds, campo);
    if (maiusculas) Maiusculas(e);
    return e;
  };
  // Digits only, where the field shows no mask of its own: a mask already keeps its digits, and a
  // digits rule beside it would see the mask's separators, refuse every key and keep Enter from
  // looking the code up.
  auto digitos = [](QLineEdit* e) {
    qv::core::gui::SoDigitosOuMascara(e);
    return e;
  };
  // Puts a "..." button beside the editor and returns the pair as one widget for the grid. The
  // action is captured by value because the click comes long after this lambda's arguments are
  // gone.
  auto comBotao = [&](QLineEdit* e, const char* nomeBotao, auto acao) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(e, 1);
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nomeBotao));
    b->setText(QStringLiteral("..."));
    h->addWidget(b);
    connect(b, &QToolButton::clicked, this, [acao] { qv::ui::guarded(acao); });
    return w;
  };
  auto leitura = [](QLineEdit* e) {
    e->setReadOnly(true);
    return e;
  };
  // The list's CODIGO is what goes into the company field, while campoLista is the text shown. The
  // target is fixed to cdsDados, so this helper does not serve the accountant page.
  auto combo = [&](const char* nome, DataSet& lista, const char* campoLista, const char* campo) {
    auto* c = new DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&lista, "CODIGO", campoLista);
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };

  poe("Razão Social", editor("edtRazao", cdsDados, "RAZAO"), 2);
  poe("Fantasia", editor("edtFantasia", cdsDados, "FANTASIA"), 2);
  poe("Data da Inclusão", leitura(editor("edtDataInclusao", cdsDados, "DATAINCLUSAO", false)));
  auto* cep = digitos(editor("edtCEP", cdsDados, "CEP", false));
  // Choosing in the window fills only the CEP field. The address is looked up by BuscaEnderecoCEP,
  // which runs when Enter is pressed in the editor.
  poe("CEP", comBotao(cep, "btnCEP", [this] {
        if (auto e = qv::core::gui::TForm_BuscaCEP::BuscaCEP()) {
          EmEdicaoEmpresa(cdsDados);
          cdsDados.FieldByName("CEP").SetAsString(e->CEP);
        }
      }));
  connect(cep, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([&] { BuscaEnderecoCEP(false); }); });
  poe("Logradouro", editor("edtLogradouro", cdsDados, "ENDERECO"), 2);
  poe("Número", digitos(editor("edtNumero", cdsDados, "NUMERO", false)));
  poe("Complemento", editor("edtComplemento", cdsDados, "COMPLEMENTO"));
  poe("Bairro", editor("edtBairro", cdsDados, "BAIRRO"));
  auto* municipio = digitos(editor("edtCodMunicipio", cdsDados, "CODMUNICIPIO", false));
  // The button goes straight to the search window; a typed code is first read directly and opens
  // the window only when it is not found.
  poe("Município", comBotao(municipio, "btnMunicipio", [this] { SelecionaMunicipio(false, true); }));
  qv::core::gui::AoInformarCodigo(municipio, [this] { SelecionaMunicipio(false, false); });
  // A CNPJ, a town's name and the registrations show whole: the column gave them the width of a short
  // code, and the CNPJ read "222.333/0001-81".
  const auto inteiro = [](QLineEdit* e) {
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    return e;
  };
  poe("Cidade", inteiro(leitura(editor("edtCidade", cdsDados, "CIDADE"))));
  poe("UF", leitura(editor("edtUF", cdsDados, "UF")));
  poe("Responsável", editor("edtResponsavel", cdsDados, "RESPONSAVEL"));
  poe("CNPJ/CPF", inteiro(leitura(editor("edtCNPJ", cdsDados, "CNPJ", false))));
  poe("Insc. Estadual", inteiro(editor("edtIE", cdsDados, "IE")));
  poe("Insc. Municipal", inteiro(editor("edtIM", cdsDados, "IM")));
  // The company phone takes a land line or a 9-digit mobile: no fixed edit mask (the phone format's
  // one holds only eight digits; DepoisDeDeEditar drops it), a mark beside a text that is neither form.
  auto* telefone = editor("edtTelefone", cdsDados, "TELEFONE", false);
  // Fifteen characters hold the longest accepted form, "(11) 98765-4321".
  telefone->setMaxLength(15);
  auto* telefoneInvalido = telefone->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                               QLineEdit::TrailingPosition);
  telefoneInvalido->setObjectName(QStringLiteral("actTelefoneInvalido"));
  telefoneInvalido->setToolTip(
      QStringLiteral("Telefone inválido: informe DDD e número, como (11)3333-4444, (11) 3333-4444 ou 1133334444 "
                     "(celular com o 9: (11)98765-4321)"));
  telefoneInvalido->setVisible(false);
  // An empty phone shows no mark. "(11)98765-4321" matches as area code, 9 plus four digits,
  // hyphen and last four; "(11)8765-432" does not and shows the mark. The expression is static, so
  // it is built once and not at each key.
  connect(telefone, &QLineEdit::textChanged, telefone, [telefoneInvalido](const QString& texto) {
    // The area code with or without brackets (and a space after them), then a land line's 8 digits or a
    // mobile's 9 starting with 9, with or without the hyphen before the last four.
    static const QRegularExpression forma(
        QStringLiteral("^(\\([0-9]{2}\\) ?|[0-9]{2})(9[0-9]{4}|[0-9]{4})-?[0-9]{4}$"));
    telefoneInvalido->setVisible(!texto.trimmed().isEmpty() && !forma.match(texto.trimmed()).hasMatch());
  });
  poe("Telefone", telefone);
  poe("Email", editor("edtEmail", cdsDados, "EMAIL"));
  poe("Regime de Imposto", combo("rgTipoEmpresa", cdsRegime, "DESCRICAO", "TIPOEMPRESA"));
  atividade_ = combo("lcbAtividadeIndustrial", cdsAtividade, "DESCRICAO", "ATIVIDADEINDUSTRIAL");
  rotuloAtividade_ = poe("Tipo Atividade Industrial", atividade_, 2);
  edtRegistroEstadual_ = digitos(editor("edtRegistroEstadual", cdsDados, "REGISTROESTADUAL", false));
  // The same 25 that SaiRegistroEstadual pads to, so typed text cannot go past the stored width.
  edtRegistroEstadual_->setMaxLength(25);
  poe("R.Estadual", edtRegistroEstadual_);
  poe("RNTRC", digitos(editor("edtRNTRC", cdsDados, "RNTRC", false)));
  // Not bound: a longer number must reach the check and be refused, not be cut by the editor.
  edtTaf_ = digitos(new QLineEdit);
  edtTaf_->setObjectName(QStringLiteral("edtTAF"));
  // Well above the 12 digits SaiTAF accepts, so a number of 13 or more arrives whole and is
  // refused there.
  edtTaf_->setMaxLength(40);
  poe("TAF", edtTaf_);
  poe("Insc. Rural", leitura(editor("edtIR", cdsDados, "IR")));
  poe("Tipo Tributação", combo("lcbTipoImposto", cdsTributacao, "TRIBUTACAO", "TIPOIMPOSTO"), 2);
  auto* marcas = new QHBoxLayout;
  for (auto [nome, texto, campo] : {std::tuple{"cbRetaguarda", "Retaguarda", "RETAGUARDA"},
                                    {"cbTransportadora", "Transportadora", "TRANSPORTADORA"},
                                    {"cbIgreja", "Igreja", "IGREJA"},
                                    {"cbRemoveIcms", "Remove Valor Icms da Bc Pis/Cofins Doc. Fiscais",
                                     "REMOVEICMSBCPISCOFINS"}}) {
    auto* c = new DbCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataBinding(&cdsDados, campo);
    marcas->addWidget(c);
  }
  marcas->addStretch(1);
  // The check boxes take a row of their own across all six columns; raising linha here bypasses
  // poe, and nothing else is placed on this grid afterwards.
  grade->addLayout(marcas, ++linha, 0, 1, 6);
  for (int c : {1, 3, 5}) grade->setColumnStretch(c, 1);
  // editingFinished comes on Enter and on loss of focus, so the padding is done once the number is
  // complete and not while it is being typed.
  connect(edtRegistroEstadual_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([&] { SaiRegistroEstadual(); }); });
  connect(edtTaf_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([&] { SaiTAF(); }); });

  auto* lado = new QVBoxLayout;
  corpo->addLayout(lado);
  logo_ = new QLabel;
  logo_->setObjectName(QStringLiteral("imgLogo"));
  logo_->setFixedSize(170, 120);
  logo_->setAlignment(Qt::AlignCenter);
  logo_->setFrameShape(QFrame::Box);
  logo_->setToolTip(QStringLiteral("Clique duas vezes para inserir uma imagem"));
  // QLabel has no double-click signal, so the event is caught in eventFilter, which opens the file
  // dialog.
  logo_->installEventFilter(this);
  lado->addWidget(logo_);

  auto* grupoCnae = new QGroupBox(QStringLiteral("CNAE"));
  auto* gc = new QVBoxLayout(grupoCnae);
  auto* linhaCnae = new QHBoxLayout;
  edtCnae_ = digitos(new QLineEdit);
  edtCnae_->setObjectName(QStringLiteral("edtCnae"));
  // No label of its own beside it: the box's caption names it for a screen reader.
  edtCnae_->setAccessibleName(QStringLiteral("CNAE"));
  // From the button a chosen CNAE is added to the list at once; a code typed in the editor takes
  // the other path, which leaves the adding to the Gravar button.
  linhaCnae->addWidget(comBotao(edtCnae_, "btnPesquisaCnae", [this] { BuscaCnae(true); }));
  edtCnaeDescricao_ = new QLineEdit;
  edtCnaeDescricao_->setObjectName(QStringLiteral("edtCnaeDescricao"));
  edtCnaeDescricao_->setReadOnly(true);
  linhaCnae->addWidget(edtCnaeDescricao_, 2);
  auto* gravaCnae = new QPushButton(QStringLiteral("Gravar"));
  gravaCnae->setObjectName(QStringLiteral("btnGravarCnae"));
  auto* excluiCnae = new QPushButton(QStringLiteral("Excluir"));
  excluiCnae->setObjectName(QStringLiteral("btnExcluirCnae"));
  linhaCnae->addWidget(gravaCnae);
  linhaCnae->addWidget(excluiCnae);
  gc->addLayout(linhaCnae);
  auto* gradeCnae = new QTableView;
  gradeCnae->setObjectName(QStringLiteral("cxGridCnae"));
  auto* modeloCnae = new DataSetTableModel(cdsCnae, gradeCnae);
  modeloCnae->SetColunas({"CODIGOTIPO", "DESCRICAO"});
  gradeCnae->setModel(modeloCnae);
  gradeCnae->horizontalHeader()->setStretchLastSection(true);
  gradeCnae->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cdsCnae.FieldByName("CODIGOTIPO").DisplayLabel = "Código";
  cdsCnae.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  gradeCnae->setMinimumHeight(40);
  gc->setContentsMargins(6, 2, 6, 2);
  gc->addWidget(gradeCnae);
  // Added to the outer layout below the tabs, not to the company tab, so the CNAE box stays in
  // view on the accountant tab as well.
  raiz->addWidget(grupoCnae, 1);
  qv::core::gui::AoInformarCodigo(edtCnae_, [this] { BuscaCnae(false); });
  connect(gravaCnae, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { AdicionaCnae(); }); });
  connect(excluiCnae, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      // Removes the current row from the in-memory list only; AlteraItem is what gives the
      // remaining rows to the company object.
      if (cdsCnae.Active() && !cdsCnae.IsEmpty()) cdsCnae.Delete();
    });
  });
  lado->addStretch(1);

  // ---- accountant page ----
  paginaContador_ = new QWidget;
  paginas_->addTab(paginaContador_, QStringLiteral("Dados do Contador"));
  auto* gcont = new QGridLayout(paginaContador_);
  // From here on poe fills the accountant page: it holds these three variables by reference, so
  // starting again at row 0 and column 0 of the new grid is enough.
  linha = 0;
  coluna = 0;
  grade = gcont;
  poe("Fantasia", editor("edtContadorFantasia", cdsContador, "FANTASIA"), 2);
  poe("R. Social", editor("edtContadorRazao", cdsContador, "RAZAO"), 2);
  poe("CRC", editor("edtContadorCRC", cdsContador, "CRC"));
  poe("CNPJ", editor("edtContadorCNPJ", cdsContador, "CNPJ", false));
  poe("CPF", editor("edtContadorCPF", cdsContador, "CPF", false));
  auto* cepContador = digitos(editor("edtContadorCEP", cdsContador, "CEP", false));
  poe("CEP", comBotao(cepContador, "btnContadorCEP", [this] {
        if (auto e = qv::core::gui::TForm_BuscaCEP::BuscaCEP()) {
          EmEdicaoEmpresa(cdsContador);
          cdsContador.FieldByName("CEP").SetAsString(e->CEP);
        }
      }));
  connect(cepContador, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([&] { BuscaEnderecoCEP(true); }); });
  poe("Logradouro", editor("edtContadorLogradouro", cdsContador, "LOGRADOURO"), 2);
  poe("Número", editor("edtContadorNumero", cdsContador, "NUMERO"));
  poe("Compl.", editor("edtContadorComplemento", cdsContador, "COMPLEMENTO"));
  poe("Bairro", editor("edtContadorBairro", cdsContador, "BAIRRO"));
  auto* munContador = digitos(editor("edtContadorCodMunicipio", cdsContador, "CODMUNICIPIO", false));
  poe("Município", comBotao(munContador, "btnContadorMunicipio", [this] { SelecionaMunicipio(true, true); }));
  qv::core::gui::AoInformarCodigo(munContador, [this] { SelecionaMunicipio(true, false); });
  poe("Nome Município", leitura(editor("edtContadorMunicipio", cdsContador, "NOMEMUNICIPIO")));
  poe("Telef. 1", editor("edtContadorTelefone1", cdsContador, "TELEFONE1", false));
  poe("Telef. 2", editor("edtContadorTelefone2", cdsContador, "TELEFONE2", false));
  auto* email = new DbEdit;
  email->setObjectName(QStringLiteral("edtContadorEmail"));
  email->SetDataBinding(&cdsContador, "EMAIL");
  poe("E-mail", email);
  poe("Responsável", editor("edtContadorResponsavel", cdsContador, "RESPONSAVEL"));
  poe("Conta Analítica", digitos(editor("edtContadorConta", cdsContador, "CONTAANALITICA", false)));
  auto* usaDominio = new DbCheckBox(QStringLiteral("Utiliza sistema domínio"));
  usaDominio->setObjectName(QStringLiteral("cbUsaDominio"));
  usaDominio->SetDataBinding(&cdsContador, "USADOMINIO");
  gcont->addWidget(usaDominio, ++linha, 0, 1, 2);
  // The check box was placed without poe, so the column is set to full by hand: 6 + 4 is more than
  // 6, and the key field is pushed to the next row instead of landing on the check box.
  coluna = 6;
  auto* chave = editor("edtChaveIdentCliente", cdsContador, "CHAVEIDENTCLIENTE", false);
  chaveDominio_ = chave;
  rotuloChaveDominio_ = poe("Chave de identificação com domínio", chave, 2);
  // Finishing the identification key empties the integration key made earlier. Gravar takes an
  // empty integration key as the sign to request another one.
  connect(chave, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([&] {
      if (!TemLinhaEmpresa(cdsContador)) return;
      EmEdicaoEmpresa(cdsContador);
      cdsContador.FieldByName("CHAVEINTEGRACAO").Clear();
    });
  });
  // The row below the last one takes the spare height, which keeps the fields together at the top.
  gcont->setRowStretch(linha + 1, 1);
  for (int c : {1, 3, 5}) gcont->setColumnStretch(c, 1);
  // Hidden until AtualizaDominio finds USADOMINIO set to "S" in a loaded or edited accountant.
  chaveDominio_->hide();
  rotuloChaveDominio_->hide();

  CriaPaginaIbsCbs();

  // Attached only after the widgets exist, because the refresh methods use atividade_,
  // chaveDominio_ and their labels without checking for null. The datasets are given a plain
  // pointer; the form keeps the ownership and has to remove the observer itself.
  observador_ = std::make_unique<Observador>(*this);
  cdsDados.AddObserver(observador_.get());
  cdsContador.AddObserver(observador_.get());
  auto tributacao = qv::core::TRegistroClasses::CriaOuGenerica("TTributacaoPisCofins");
  cdsTributacao.Close();
  tributacao->BDToClientDataset(cdsTributacao);
}

// The observer is taken off both datasets while it still exists, since it is destroyed with the
// form's members right after this body. The editors are handled here too: as child widgets they
// are deleted later, in QWidget's destructor, when this class's own members are already gone.
TForm_Cadastro_Empresa::~TForm_Cadastro_Empresa() {
  cdsDados.RemoveObserver(observador_.get());
  cdsContador.RemoveObserver(observador_.get());
  qv::core::gui::DesligaEditores(this);
}

// Gives 0 when there is no row, no CODIGO field or no number in it, so callers can compare the
// result without checking first. The const_cast is there only to reach FindField from a const
// method; nothing is changed.
std::int64_t TForm_Cadastro_Empresa::CodigoEmpresa() const {
  auto* f = const_cast<DataSet&>(cdsDados).FindField("CODIGO");
  return f && TemLinhaEmpresa(cdsDados) ? f->Value().TryInt64().value_or(0) : 0;
}

bool TForm_Cadastro_Empresa::AntesDePesquisar() {
  // Companies are limited to the session's network only when it has one; with no session or an
  // IDRede of 0 the search runs without this filter. The search itself is never refused here.
  if (const auto* s = qv::core::Sessao(); s && s->IDRede() > 0)
    ObjetoPesquisa->SetFiltro("REDE", qv::core::tcIgual, Variant(s->IDRede()));
  return true;
}

// Runs after a company is opened. The base class goes first, then the details are loaded, copied
// as the old state and only then shown, because the refresh calls at the end read the datasets
// filled here.
bool TForm_Cadastro_Empresa::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  // Once the mask is gone this block is skipped on later openings; the editor is refreshed so that
  // it takes up the field without its mask.
  if (auto* f = cdsDados.FindField("TELEFONE"); f && !f->EditMask.empty()) {
    f->EditMask.clear();
    if (auto* telefone = findChild<qv::core::gui::DbEdit*>(QStringLiteral("edtTelefone"))) telefone->Atualiza();
  }
  auto* empresa = dynamic_cast<TEmpresa*>(ObjetoEdit.get());
  // The company's details as stored now, and as the loaded copy the save compares with.
  for (auto [classe, ds] : {std::pair{"TCnae", &cdsCnae}, {"TContador", &cdsContador}, {"TRegimeIbsCbs", &cdsRegimeIbsCbs}}) {
    // Emptied first, or the details of the company opened before would stay mixed with this one's.
    ds->EmptyDataSet();
    auto detalhe = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    detalhe->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(CodigoEmpresa()), {}, true);
    for (const auto& o : detalhe->BDToList()) {
      ds->Append();
      // Copies by name and only the columns the object has; any other column of the dataset is
      // left without a value.
      for (int i = 0; i < ds->FieldCount(); ++i)
        if (o->CampoExiste(ds->Fields(i).FieldName())) ds->Fields(i).SetValue(o->GetCampo(ds->Fields(i).FieldName()));
      ds->Post();
    }
  }
  // The old lists must be filled now, before the user can change a row; taken later they would
  // equal the new rows and the change would not be seen. All lists are cleared first so that
  // nothing of a previous company is compared.
  if (empresa) {
    empresa->LimpaItens();
    empresa->LimpaItensOld();
    empresa->ItensOldEmpresa.clear();
    empresa->preencheItensOld("TCnae", cdsCnae);
    empresa->preencheItensOld("TContador", cdsContador);
    empresa->preencheItensOld("TRegimeIbsCbs", cdsRegimeIbsCbs);
  }
  cdsCnae.First();
  cdsRegimeIbsCbs.First();
  cdsContador.First();
  // The value the record was opened with; Gravar compares it with the one being saved to decide
  // whether to announce that a restart is needed.
  tipoImpostoAberto_ = qv::text::Estreito<int>(cdsDados.FieldByName("TIPOIMPOSTO").AsInteger(), "TIPOIMPOSTO");
  // Set by hand because the editor is unbound and the observer acts only when a change of the
  // field is reported.
  edtTaf_->setText(QString::fromStdString(cdsDados.FieldByName("TAF").AsString()));
  paginas_->setCurrentIndex(0);
  AtualizaAtividade();
  AtualizaDominio();
  AtualizaPaginaIbsCbs();
  CarregaLogo();
  // Any company can be opened, but the save button is shown only for the one logged in; for
  // another the user gets a notice and can just look at it.
  const bool logada = CodigoEmpresa() == EmpresaLogada();
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"))) salvar->setVisible(logada);
  if (!logada) API::Mensagem(kMsgOutraEmpresa, TMensagem::TmAdvertencia);
  return r;
}

// Shows the industrial activity only for code 1. On any other value the stored activity is
// cleared, but only while the record is already in edit, so merely opening a company changes
// nothing. That write reports ATIVIDADEINDUSTRIAL, which the observer ignores, so it does not come
// back here.
void TForm_Cadastro_Empresa::AtualizaAtividade() {
  const bool industria = TemLinhaEmpresa(cdsDados) && cdsDados.FieldByName("TIPOEMPRESA").AsInteger() == 1;
  atividade_->setVisible(industria);
  rotuloAtividade_->setVisible(industria);
  if (!industria && janelas::EmEdicao(cdsDados) && !cdsDados.FieldByName("ATIVIDADEINDUSTRIAL").IsNull())
    cdsDados.FieldByName("ATIVIDADEINDUSTRIAL").Clear();
}

// Shows the identification key only while the accountant has USADOMINIO at "S". Turning the option
// off clears both keys, so turning it on again asks for an identification key and has a new
// integration key made.
void TForm_Cadastro_Empresa::AtualizaDominio() {
  const bool usa = TemLinhaEmpresa(cdsContador) && cdsContador.FieldByName("USADOMINIO").AsString() == "S";
  chaveDominio_->setVisible(usa);
  rotuloChaveDominio_->setVisible(usa);
  if (usa || !TemLinhaEmpresa(cdsContador)) return;
  // With both keys already null there is nothing to clear, and returning here avoids putting the
  // accountant into edit just because the form was refreshed.
  if (cdsContador.FieldByName("CHAVEIDENTCLIENTE").IsNull() && cdsContador.FieldByName("CHAVEINTEGRACAO").IsNull()) return;
  EmEdicaoEmpresa(cdsContador);
  cdsContador.FieldByName("CHAVEIDENTCLIENTE").Clear();
  cdsContador.FieldByName("CHAVEINTEGRACAO").Clear();
}

// Handles the double click on the logo and reports it as consumed; every other event goes to the
// base class. The work is wrapped by guarded because Qt does not support exceptions passing
// through its event delivery.
bool TForm_Cadastro_Empresa::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == logo_ && e->type() == QEvent::MouseButtonDblClick) {
    qv::ui::guarded([&] {
      const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                           QStringLiteral("Arquivos de Imagem (*.png)"));
      // Cancelling the dialog gives an empty name, and a name typed for a file that does not exist
      // is ignored as well.
      if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) EnviaLogo(arquivo);
    });
    return true;
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

void TForm_Cadastro_Empresa::CarregaLogo() {
  const std::string endereco = TemLinhaEmpresa(cdsDados) ? cdsDados.FieldByName("LOGO_S3").AsString() : std::string();
  // A company without a logo address clears the picture, so the logo of the one opened before does
  // not remain.
  if (QString::fromStdString(endereco).trimmed().isEmpty()) {
    logo_->clear();
    return;
  }
  // Nothing fetched or decoded leaves the picture as it was, without a message.
  const QImage imagem = qv::app::BuscaImagemEmpresa(endereco);
  if (imagem.isNull()) return;
  // Four pixels less each way keep the picture inside the frame: the label is 170 by 120, so the
  // limit is 166 by 116. The proportions are kept, so an image of 332 by 116 is shown at 166 by
  // 58.
  logo_->setPixmap(
      QPixmap::fromImage(imagem.scaled(logo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Sends the file, shows the picture handed back in imagem and then stores its address. Picture and
// address are treated apart: the picture can change on screen even when no address came back.
void TForm_Cadastro_Empresa::EnviaLogo(const QString& arquivo) {
  janelas::Espera espera("Salvando imagem...");
  const auto* sistema = qv::app::TSistema::Instancia();
  // The session's CNPJ comes first; the one in the record is used only when there is no session
  // object or its CNPJ is empty.
  const std::string cnpj =
      sistema && !sistema->EmpresaCNPJ().empty() ? sistema->EmpresaCNPJ() : cdsDados.FieldByName("CNPJ").AsString();
  QImage imagem;
  const std::string endereco = qv::app::EnviaImagemEmpresa(arquivo, cnpj, imagem);
  if (imagem.isNull()) logo_->clear();
  else
    logo_->setPixmap(
        QPixmap::fromImage(imagem.scaled(logo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  // After a failed upload the stored address keeps pointing at the logo that is there.
  if (endereco.empty()) return;
  // An edit already under way is left open, so the address goes along with the user's other
  // changes. If the record was only being viewed, the edit is opened and posted here and the form
  // returns to the state it had.
  const bool editando = janelas::EmEdicao(cdsDados);
  if (!editando) cdsDados.Edit();
  cdsDados.FieldByName("LOGO_S3").SetAsString(endereco);
  if (!editando) cdsDados.Post();
}

// Pads the state registration with zeros on the left to 25 digits: "12345" gets 20 zeros before
// it. An empty value stays empty instead of turning into 25 zeros.
void TForm_Cadastro_Empresa::SaiRegistroEstadual() {
  if (!TemLinhaEmpresa(cdsDados)) return;
  const std::string v = SoDigitos(cdsDados.FieldByName("REGISTROESTADUAL").AsString());
  // The size test also protects the subtraction below: 25 minus a longer size would wrap around,
  // as both are unsigned.
  if (v.empty() || v.size() >= 25) return;
  EmEdicaoEmpresa(cdsDados);
  cdsDados.FieldByName("REGISTROESTADUAL").SetAsString(std::string(25 - v.size(), '0') + v);
}

// Moves the text of the unbound TAF editor into the field, padded to 12 digits, so "123" is stored
// as "000000000123". Returns false only when there are more than 12 digits; Gravar stops on that.
// With no company row there is nothing to store and the answer is true.
bool TForm_Cadastro_Empresa::SaiTAF() {
  if (!TemLinhaEmpresa(cdsDados)) return true;
  const std::string v = SoDigitos(edtTaf_->text().toStdString());
  // Refused before the record goes into edit, so the field keeps its earlier value, and 12 minus
  // the size below cannot wrap around.
  if (v.size() > 12) {
    API::Mensagem(kMsgTaf, TMensagem::TmAdvertencia);
    edtTaf_->setFocus();
    return false;
  }
  EmEdicaoEmpresa(cdsDados);
  // No digits means no TAF: the field becomes null, not twelve zeros.
  if (v.empty()) cdsDados.FieldByName("TAF").Clear();
  else cdsDados.FieldByName("TAF").SetAsString(std::string(12 - v.size(), '0') + v);
  return true;
}

// Finds a CNAE type either in the search window or by the typed code. The typed path tries a
// direct read first and falls back to the window when the code is unknown or not a number, since
// that is read as code 0.
void TForm_Cadastro_Empresa::BuscaCnae(bool pelaJanela) {
  std::unique_ptr<TClasseBase> escolhido;
  const std::string texto = edtCnae_->text().trimmed().toStdString();
  if (!pelaJanela && texto.empty()) return;
  if (!pelaJanela) {
    auto tipo = qv::core::TRegistroClasses::CriaOuGenerica("TCnaeTipo");
    if (tipo->Read(std::to_string(qv::data::ParseInteiro(texto).value_or(0)))) escolhido = std::move(tipo);
  }
  if (!escolhido)
    escolhido = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TCnaeTipo"));
  // Closing the window without a choice leaves both editors as they were.
  if (!escolhido) return;
  edtCnae_->setText(QString::fromStdString(escolhido->GetCampo("CODIGO").AsString()));
  edtCnaeDescricao_->setText(QString::fromStdString(escolhido->GetCampo("DESCRICAO").AsString()));
  // A choice made through the button is added at once. After a typed code the focus only moves to
  // Gravar, so the user sees the description before confirming.
  if (pelaJanela) AdicionaCnae();
  else if (auto* b = findChild<QPushButton*>(QStringLiteral("btnGravarCnae"))) b->setFocus();
}

// Adds the CNAE in the editors to the list, refusing one whose code is there already. It only
// changes cdsCnae; the company object gets the rows through AlteraItem.
void TForm_Cadastro_Empresa::AdicionaCnae() {
  const auto codigo = qv::data::ParseInteiro(edtCnae_->text().trimmed().toStdString()).value_or(0);
  // The description editor is read-only and filled by BuscaCnae, so a code typed but not yet
  // looked up has no description and is not added.
  if (codigo == 0 || edtCnaeDescricao_->text().trimmed().isEmpty()) return;
  if (cdsCnae.Locate("CODIGOTIPO", {Variant(std::int64_t{codigo})})) {
    API::Mensagem(kMsgCnaeCadastrado, TMensagem::TmAdvertencia);
    edtCnae_->setFocus();
    return;
  }
  cdsCnae.Append();
  cdsCnae.FieldByName("CODIGOTIPO").SetValue(Variant(std::int64_t{codigo}));
  cdsCnae.FieldByName("DESCRICAO").SetAsString(edtCnaeDescricao_->text().toStdString());
  cdsCnae.Post();
  // Clearing the description along with the code makes the next CNAE go through the look-up as
  // well.
  edtCnae_->clear();
  edtCnaeDescricao_->clear();
  edtCnae_->setFocus();
}

// Looks up the address for the CEP already in the record, for the company or its accountant. The
// same steps serve both; only the dataset, the editors' names and a few column names differ. The
// record is not put into edit until an address was found, so a refusal or a failure leaves it
// untouched.
void TForm_Cadastro_Empresa::BuscaEnderecoCEP(bool contador) {
  DataSet& ds = contador ? cdsContador : cdsDados;
  if (!TemLinhaEmpresa(ds)) return;
  const std::string cep = qv::core::API::RemoveMascara(ds.FieldByName("CEP").AsString());
  if (cep.empty()) return;
  const std::string quem = contador ? " do contador" : " da empresa";
  // What the look-up could not give is typed by the user: the focus goes where the typing starts.
  const auto vaiPara = [this, contador](const char* empresa, const char* doContador) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(contador ? doContador : empresa))) w->setFocus();
  };
  // Checked before the user is asked anything; it also guarantees that the substr calls below have
  // enough characters.
  if (cep.size() != 8) {
    API::Mensagem("O campo CEP" + quem + " deve ter os 8 dígitos do CEP.", TMensagem::TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja buscar o endereço para o CEP informado?", TMensagem::TmConfirma)) return;
  // The form used in messages and as the fallback for storing: "01310100" becomes "01310-100".
  const std::string mostrado = cep.substr(0, 5) + "-" + cep.substr(5);
  qv::core::TCep busca;
  // A look-up that went through but brought no address is treated like one that failed. Falha
  // tells them apart in the message: empty means not found, otherwise it holds the reason the
  // look-up could not be made.
  if (!busca.BuscaCEP(cep) || busca.Endereco.empty()) {
    API::Mensagem(busca.Falha.empty()
                      ? "O CEP " + mostrado + " (campo CEP" + quem +
                            ") não foi encontrado na consulta de CEP.\nConfira o CEP ou informe o endereço, o bairro e o "
                            "município."
                      : "Não foi possível consultar o CEP " + mostrado + " (campo CEP" + quem + "): " + busca.Falha +
                            ".\nInforme o endereço, o bairro e o município.",
                  TMensagem::TmAdvertencia);
    vaiPara("edtLogradouro", "edtContadorLogradouro");
    return;
  }
  const auto achado = qv::core::EnderecoParaGravar(*busca.Endereco.front());
  EmEdicaoEmpresa(ds);
  ds.FieldByName("CEP").SetAsString(achado.CEP.empty() ? mostrado : achado.CEP);
  // The street is written whenever the result carries one, even an empty one, which then wipes the
  // old text. The district below is written only when it has text, so a typed district survives an
  // answer without it.
  if (achado.Logradouro) ds.FieldByName(contador ? "LOGRADOURO" : "ENDERECO").SetAsString(*achado.Logradouro);
  if (achado.Bairro && !achado.Bairro->empty()) ds.FieldByName("BAIRRO").SetAsString(*achado.Bairro);
  // Code and name, and for the company the state, are written together or not at all, so they
  // cannot end up naming different towns.
  if (achado.CodigoMunicipio > 0) {
    ds.FieldByName(contador ? "NOMEMUNICIPIO" : "CIDADE").SetAsString(achado.Municipio);
    ds.FieldByName("CODMUNICIPIO").SetValue(Variant(achado.CodigoMunicipio));
    if (!contador) ds.FieldByName("UF").SetAsString(achado.UF);
  }
  if (achado.Geral())
    vaiPara("edtLogradouro", "edtContadorLogradouro");
  else
    vaiPara("edtNumero", "edtContadorNumero");
}

// Sets the municipality of the company or the accountant. The typed path reads the code from the
// record and opens the search window only if that code is not found; the button always opens the
// window.
void TForm_Cadastro_Empresa::SelecionaMunicipio(bool contador, bool pelaJanela) {
  DataSet& ds = contador ? cdsContador : cdsDados;
  std::unique_ptr<TClasseBase> escolhido;
  const auto codigo = TemLinhaEmpresa(ds) ? ds.FieldByName("CODMUNICIPIO").AsInteger() : 0;
  // With no row or no positive code there is nothing to look up, so leaving the field empty does
  // not open the window.
  if (!pelaJanela && codigo <= 0) return;
  if (!pelaJanela) {
    auto objeto = qv::core::TRegistroClasses::CriaOuGenerica("TMunicipio");
    if (objeto->Read(std::to_string(codigo))) escolhido = std::move(objeto);
  }
  // The shipped municipality table, listing the record's state first.
  if (!escolhido) escolhido = qv::core::gui::TPesquisa::PesquisaMunicipio(TemLinhaEmpresa(ds) && ds.FindField("UF") ? ds.FieldByName("UF").AsString() : std::string());
  if (!escolhido) return;
  // Put into edit only after a choice was made; cancelling the window leaves the record as it was.
  EmEdicaoEmpresa(ds);
  ds.FieldByName("CODMUNICIPIO").SetValue(escolhido->GetCampo("CODIGO"));
  // For the accountant only the code and the name are kept, so the company's city and state fields
  // below are skipped.
  if (contador) {
    ds.FieldByName("NOMEMUNICIPIO").SetValue(escolhido->GetCampo("NOME"));
    return;
  }
  ds.FieldByName("CIDADE").SetValue(escolhido->GetCampo("NOME"));
  ds.FieldByName("UF").SetValue(escolhido->GetCampo("UF"));
  if (escolhido->CampoExiste("ESTADO")) ds.FieldByName("ESTADO").SetValue(escolhido->GetCampo("ESTADO"));
}

// Hands the current detail rows to the company object, replacing what was there, so calling it
// twice does not double them. It reads the datasets as they are, which is why Gravar posts pending
// rows before the base class saves. If the object being edited is not a TEmpresa, nothing happens.
void TForm_Cadastro_Empresa::AlteraItem() {
  auto* empresa = dynamic_cast<TEmpresa*>(ObjetoEdit.get());
  if (!empresa) return;
  empresa->LimpaItens();
  empresa->LimpaItensOld();
  empresa->preencheItens("TCnae", cdsCnae);
  empresa->preencheItens("TContador", cdsContador);
  empresa->preencheItens("TRegimeIbsCbs", cdsRegimeIbsCbs);
}

// Saves in three stages: checks that stop by throwing SilentAbort after the user was told why, the
// base class's save, and follow-up work that needs the save done. A check added here has to come
// before the base call, or it could no longer prevent the save.
void TForm_Cadastro_Empresa::Gravar() {
  // Takes the focus away from the editor being typed in, so its editingFinished handlers run and
  // the last text counts in the checks below.
  paginas_->setFocus();
  if (!SaiTAF()) throw qv::core::SilentAbort();
  // A detail row still in edit would otherwise be pending when the rows are copied to the company
  // object.
  for (DataSet* ds : {&cdsContador, &cdsCnae, &cdsRegimeIbsCbs})
    if (janelas::EmEdicao(*ds)) ds->Post();
  if (cdsDados.FieldByName("TIPOEMPRESA").AsInteger() == 1 && cdsDados.FieldByName("ATIVIDADEINDUSTRIAL").IsNull()) {
    API::Mensagem("Preencha o tipo de atividade industrial", TMensagem::TmErro);
    throw qv::core::SilentAbort();
  }
  const bool temContador = TemLinhaEmpresa(cdsContador);
  // Using the integration without an identification key is refused, and the accountant tab is
  // brought forward because that field is there.
  if (temContador && cdsContador.FieldByName("USADOMINIO").AsString() == "S" &&
      cdsContador.FieldByName("CHAVEIDENTCLIENTE").IsNull()) {
    API::Mensagem("Contador com opção de utiliza sistema domínio checada sem informações da chave de identificação "
                  "com domínio",
                  TMensagem::TmAdvertencia);
    paginas_->setCurrentWidget(paginaContador_);
    throw qv::core::SilentAbort();
  }
  if (const std::string faltam = ContadorFaltando(); !faltam.empty()) {
    // An incomplete accountant does not block the company: the user may go back and complete it,
    // or agree to save without one, in which case the row is discarded. The integration test after
    // this then finds no accountant and requests no key.
    if (!API::Mensagem("Dados do contador inválido:\n" + faltam + "\nDeseja gravar sem contador?", TMensagem::TmConfirma)) {
      paginas_->setCurrentWidget(paginaContador_);
      throw qv::core::SilentAbort();
    }
    cdsContador.EmptyDataSet();
  }
  // A key read back from the server comes as empty text, not as no value: both ask for a new one.
  const bool usaDominio = TemLinhaEmpresa(cdsContador) && cdsContador.FieldByName("USADOMINIO").AsString() == "S" &&
                          QString::fromStdString(cdsContador.FieldByName("CHAVEINTEGRACAO").AsString()).trimmed().isEmpty();
  // Read before the base save, like the tax type and the integration flag, so the follow-up steps
  // do not depend on the state the datasets are in afterwards.
  const std::int64_t codigo = CodigoEmpresa();
  // Said once the save went through, not as the list changes: a notice at the first letter typed
  // into the list took the rest of the caption ("LUCRO REAL" stopped at "LUCRO PRESUMIDO").
  const int tributacao = qv::text::Estreito<int>(cdsDados.FieldByName("TIPOIMPOSTO").AsInteger(), "TIPOIMPOSTO");
  // A negative opening value switches the comparison off. Opened at 1 and saved at 2, for example,
  // the notice is shown.
  const bool mudouTributacao = tipoImpostoAberto_ >= 0 && tributacao != tipoImpostoAberto_;
  TForm_heranca_cadastro_Ribbon::Gravar();
  if (mudouTributacao) {
    // The saved value becomes the new reference, so saving again without another change does not
    // repeat the notice.
    tipoImpostoAberto_ = tributacao;
    API::Mensagem("A tributação da empresa foi alterada: é necessário reiniciar o sistema para aplicar as modificações.",
                  TMensagem::TmAviso);
  }
  // Runs after the save, so a failure here is only a warning and the saved company stands. A
  // failure without a text passes without a message.
  if (usaDominio) {
    std::string erro;
    if (!qv::app::TDominio().CriaChaveIntegracao(erro) && !erro.empty()) API::Mensagem(erro, TMensagem::TmAdvertencia);
  }
  // The session holds a copy of the logged-in company's data, so only a save of that company calls
  // for a refresh.
  if (codigo == EmpresaLogada()) AtualizaSessao();
}

// The accountant's fields that are missing or wrong, one line each by its caption; empty when the
// accountant may be saved. Required are those the accountant's register and the tax files' 0100 need;
// the CPF and a CNPJ typed must hold their check digits.
std::string TForm_Cadastro_Empresa::ContadorFaltando() {
  // Having no accountant at all is allowed, so it counts as nothing missing.
  if (!TemLinhaEmpresa(cdsContador)) return {};
  std::string faltam;
  // Null and blank text both count as empty, and a municipality code of 0 or less does too. The
  // comparison goes through string_view so that the names are compared by their text and not by
  // address.
  const auto vazio = [&](const char* campo) {
    const auto& f = cdsContador.FieldByName(campo);
    return f.IsNull() || qv::text::Apara(f.AsString()).empty() ||
           (campo == std::string_view("CODMUNICIPIO") && f.AsInteger() <= 0);
  };
  const std::pair<const char*, const char*> obrigatorios[] = {
      {"FANTASIA", "Fantasia"}, {"RAZAO", "R. Social"}, {"CRC", "CRC"},         {"CPF", "CPF"},
      {"CEP", "CEP"},           {"LOGRADOURO", "Logradouro"}, {"NUMERO", "Número"}, {"BAIRRO", "Bairro"},
      {"CODMUNICIPIO", "Município"}, {"RESPONSAVEL", "Responsável"}};
  for (const auto& [campo, rotulo] : obrigatorios)
    if (vazio(campo)) faltam += std::string(" - ") + rotulo + " não informado.\n";
  // Check digits are tested only on a filled field, so a missing CPF gives one line and not two.
  // The CNPJ is not among the required fields: left empty it is accepted, but once typed it has to
  // be valid.
  if (!vazio("CPF") && !qv::text::ValidarCPF(cdsContador.FieldByName("CPF").AsString()))
    faltam += " - CPF com dígitos que não conferem.\n";
  if (!vazio("CNPJ") && !qv::text::ValidarCNPJ(cdsContador.FieldByName("CNPJ").AsString()))
    faltam += " - CNPJ com dígitos que não conferem.\n";
  return faltam;
}

// The base class cancels first; the detail datasets are then emptied, since they belong to the
// company just left. DepoisDeDeEditar fills them again at the next opening.
void TForm_Cadastro_Empresa::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  cdsCnae.EmptyDataSet();
  cdsContador.EmptyDataSet();
  cdsRegimeIbsCbs.EmptyDataSet();
}

// Reads the logged-in company again into dao->cdsEmpresa and copies its values to the session
// object. The reading has to come first, because the values are taken through dao afterwards; if
// it fails, the session keeps what it had.
void TForm_Cadastro_Empresa::AtualizaSessao() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!dao) return;
  if (!qv::app::TCarregadorSessao::ConsultaEmpresasLogin(EmpresaLogada(), dao->cdsEmpresa)) return;
  if (auto* s = qv::app::TSistema::Instancia()) {
    s->SetEmpresaNome(dao->CampoEmpresa("RAZAO"));
    s->SetEmpresaCNPJ(dao->CampoEmpresa("CNPJ"));
    s->SetTipoImposto(qv::text::Estreito<int>(qv::data::ParseInteiro(dao->CampoEmpresa("TIPOIMPOSTO")).value_or(0), "TIPOIMPOSTO"));
    s->SetAliquotaPis(QString::fromStdString(dao->CampoEmpresa("TRIBUTACAOPIS")).toDouble());
    s->SetAliquotaCofins(QString::fromStdString(dao->CampoEmpresa("TRIBUTACAOCOFINS")).toDouble());
    s->SetEmpresaUF(dao->CampoEmpresa("UF"));
  }
  // A company moved to another state keeps the clock of its new one.
  qv::data::UsaRelogioDaUF(dao->CampoEmpresa("UF"));
  // The main window's method is called by its name, so this form needs no knowledge of that
  // window's class, but the name must match a slot or invokable method there. The direct
  // connection runs it before this method returns, with the session values already updated.
  if (QWidget* principal = API::JanelaPrincipal())
    QMetaObject::invokeMethod(principal, "AtualizaEmpresa", Qt::DirectConnection);
}

}  // namespace qv::registers
