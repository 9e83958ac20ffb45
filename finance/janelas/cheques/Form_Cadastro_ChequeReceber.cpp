/*
 * Builds the window that keeps received cheques: a filtered search grid, the sheet of one cheque
 * and a page that applies one operation to several cheques at once. MarcaAtual collects the chosen
 * cheques in marcados_ and keeps their sum, and Receber takes that set either straight to the
 * receipt of custodied cheques or to the operation page. Gravar serves both the sheet and the
 * operation page, and vRecebendo_ decides which of the two it saves, so SaiOperacao has to run
 * whenever the page is left. AposPesquisar drops the marks, so a selection does not outlive the
 * list it was made on.
 */
#include "finance/janelas/cheques/Form_Cadastro_ChequeReceber.h"

#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/Recebiveis.h"
#include "core/gui/DataSetTableModel.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;

namespace {

// The order matters: the index into this array is also the page index in paineis_, the row in
// cbOperacao_ and the position in the title and date label arrays. The letters are the keys of
// datas_, contas_ and centros_. A new operation has to be added at the same place in all of them.
constexpr char kOperacoes[] = {'D', 'C', 'F', 'T'};

QDateEdit* DataVazia(const char* nome) {
  auto* d = EditorData(QString::fromLatin1(nome), QDate());
  // The lowest date stands for "not filled".
  d->setMinimumDate(QDate(1900, 1, 1));
  // Qt shows this text instead of the date while the editor stands at its minimum. It is a space
  // because an empty text switches the feature off, and 01/01/1900 would then be displayed.
  d->setSpecialValueText(QStringLiteral(" "));
  d->setDate(d->minimumDate());
  return d;
}

// The reverse of DataVazia: the minimum date comes back as an empty Date, so the check of the
// operation can tell a date that was not filled in. It follows that 1 January 1900 cannot be
// entered as a real date.
Date DataDe(const QDateEdit* d) {
  return d->date() == d->minimumDate() ? Date() : qv::core::gui::DeQDate(d->date());
}

// findData gives -1 for a code that is not in the list; the max turns that into row 0, the blank
// row with code 0. An unknown account or centre therefore shows as "nothing chosen" instead of
// leaving the previous choice.
void Seleciona(QComboBox* c, std::int64_t codigo) {
  c->setCurrentIndex(std::max(0, c->findData(QVariant::fromValue<qlonglong>(codigo))));
}

}  // namespace

TForm_Cadastro_ChequeReceber::TForm_Cadastro_ChequeReceber(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_ChequeReceber"));
  setWindowTitle(QStringLiteral("Cadastro de Cheques a Receber"));
  // Qt deletes the window when it closes, so it must be created with new and no pointer to it may
  // be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TChequeReceber";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The rows carry more than the user needs to read. CODIGO is the key for marking, writing off
  // and the receipt number, STATUS feeds MarcaAtual and the red colouring, and RECEBIDO decides
  // whether a receipt may be issued. "Código" on screen is CODIGOEXTERNO, a different number from
  // the key.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"CODIGOEXTERNO", ftInteger, 0, "Código"},
      {"NOMEBANCO", ftString, 60, "Banco"},
      {"NUMERO", ftString, 20, "Cheque"},
      {"NOMECLIENTE", ftString, 60, "Cliente"},
      {"MOVIMENTO", ftDate, 0, "Movimento"},
      {"BOMPARA", ftDate, 0, "Bom Para"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"SITUACAO", ftString, 12, "Status"},
      {"STATUS", ftString, 1, "STATUS", false},
      {"RECEBIDO", ftString, 1, "RECEBIDO", false}});
  // By good-for date a page at a time; the status's text and the mark come with the rows.
  PesquisaPorPaginas(QStringLiteral("cheque"), QStringLiteral("cheques"), QStringLiteral("Cheques"),
                     {"BOMPARA", "CODIGO"},
                     {{"MARCADO", "'N'"}, {"SITUACAO", SqlTextoStatusChequeReceber("STATUS")}});

  // Accounts and cost centres are prepared once here and shared by the combos of the four
  // operation panels, so this has to come before the first call of the lista helper.
  ComboGrid("TConta", cdsContas_, Variant(), "");
  ComboGrid("TCentroCusto", cdsCentros_, Variant(), "");
  for (auto* cds : {&cdsContas_, &cdsCentros_}) ListaVaziaSeFechada(*cds);
  // Row 0 is blank and carries code 0. Receber resets a combo by going to index 0, and
  // OperacaoDaPagina then reads 0 as "not chosen".
  auto lista = [](const char* nome, qv::data::DataSet& cds) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    PreencheLista(c, cds);
    return c;
  };

  // Filters, by the base window's naming: a ticked box named after a property filters it.
  EscondeFiltroRapido(*this);
  // The object name is what ties a box to its property, and the editor beside it takes the same
  // name plus _VALOR, or _INICIO and _FIM for a date range. Renaming one of these objects changes
  // the filtering, not just the layout.
  auto marca = [](const char* nome, const char* texto, bool ligada = false) {
    auto* c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(ligada);
    return c;
  };
  auto* linha1 = new QHBoxLayout;
  auto* status = new QComboBox;
  status->setObjectName(QStringLiteral("STATUS_VALOR"));
  for (const auto& [k, t] : std::initializer_list<std::pair<const char*, const char*>>{
           {"A", "Em aberto"}, {"D", "Depositados"}, {"C", "Custodiados"}, {"F", "Custodiados à fornecedor"},
           {"T", "Descontados"}, {"V", "Devolvidos"}, {"B", "Baixado"}})
    status->addItem(QString::fromUtf8(t), QString::fromLatin1(k));
  auto* recebido = new QComboBox;
  recebido->setObjectName(QStringLiteral("RECEBIDO_VALOR"));
  recebido->addItem(QStringLiteral("Não Recebido"), QStringLiteral("N"));
  recebido->addItem(QStringLiteral("Recebido"), QStringLiteral("S"));
  // These two boxes start ticked and their combos stand on the first row, so the window opens set
  // to STATUS "A" and RECEBIDO "N": open cheques not yet received.
  linha1->addWidget(marca("STATUS", "Filtra pela situação", true));
  linha1->addWidget(status);
  linha1->addWidget(marca("RECEBIDO", "Filtra pelo recebimento", true));
  linha1->addWidget(recebido);
  linha1->addStretch(1);
  // The good-for dates open the second row, so that no row is wider than a 1024-pixel window.
  auto* linha2 = new QHBoxLayout;
  linha2->addWidget(marca("BOMPARA", "Filtra por data bom para"));
  for (const char* nome : {"BOMPARA_INICIO", "BOMPARA_FIM"})
    linha2->addWidget(EditorData(QString::fromLatin1(nome), QDate::currentDate()));
  for (const auto& [nome, texto] : std::initializer_list<std::pair<const char*, const char*>>{
           {"NUMERO", "Filtra pelo cheque"}, {"NOMEEMISSOR", "Filtra por emissor"}, {"VALOR", "Filtra pelo valor"}}) {
    auto* c = marca(nome, texto);
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_VALOR"));
    // The box starts unticked and toggled fires only on a change, so the editor has to be disabled
    // by hand to match it at first.
    e->setEnabled(false);
    connect(c, &QCheckBox::toggled, e, &QLineEdit::setEnabled);
    linha2->addWidget(c);
    linha2->addWidget(e);
  }
  linha2->addStretch(1);
  // The customer and the bank by their code or the picker; the filter compares the chosen key.
  cliente_ = std::make_unique<SeletorFiltro>(
      "chkCliente", QStringLiteral("Filtra pelo Cliente"), "edtClienteFiltro",
      [](const QString& c) {
        // The customer code is compared as a number, so "007" looks for 7. An empty box passes an
        // empty Variant instead of 0, which keeps "no code typed" apart from a code.
        return PorCodigoOuPesquisa("TPessoa", "CODIGOEXTERNO",
                                   c.isEmpty() ? Variant() : Variant(static_cast<std::int64_t>(c.toLongLong())),
                                   "CLIENTE");
      },
      "CODIGOEXTERNO", "NOME");
  banco_ = std::make_unique<SeletorFiltro>(
      "chkBanco", QStringLiteral("Filtra pelo banco"), "edtBancoFiltro",
      [](const QString& c) {
        // Unlike the customer code, the bank number stays text, so a typed "001" is looked up with
        // its zeros.
        return PorCodigoOuPesquisa("TBanco", "NUMERO", c.isEmpty() ? Variant() : Variant(c.toStdString()));
      },
      "NUMERO", "NOME");
  auto* linha3 = new QHBoxLayout;
  linha3->addLayout(cliente_->Linha(), 1);
  linha3->addSpacing(12);
  linha3->addLayout(banco_->Linha(), 1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha1);
    caixa->addLayout(linha2);
    caixa->addLayout(linha3);
  }

  const auto faixa = MontaFaixa(*this, QStringLiteral("Opções Cheque"), QStringLiteral("grpCheques"),
                                QStringLiteral("Valores"), QStringLiteral("Total Selecionado: R$ 999.999.999,99"));
  if (faixa.acoes) {
    btReceber_ = faixa.acoes->addButton(QStringLiteral("BT_RECEBER"), QStringLiteral("Receber"));
    auto* recibo = faixa.acoes->addButton(QStringLiteral("btnEmitirRecibo"), QStringLiteral("Emitir Recibo"));
    grupoValores_ = faixa.totais;
    lblTotal_ = faixa.total1;
    lblSelecionado_ = faixa.total2;
    // Exceptions must not leave a Qt slot, and both actions reach code that can throw; hence the
    // guarded wrapper around each call.
    connect(btReceber_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Receber(); }); });
    connect(recibo, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EmitirRecibo(); }); });
  }
  // The inherited delete button is relabelled because Excluir keeps no plain deletion here: it
  // asks for a justification and writes the cheque off.
  if (auto* excluir = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR")))
    excluir->setText(QStringLiteral("&Baixar (Excluir)"));
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });
  // A written-off cheque: its status in red.
  Grid()->setItemDelegate(new TCoresTitulos(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) -> QColor {
        // The test uses the letter in STATUS and not the text in SITUACAO, so the wording of the
        // status can change without losing the colour.
        return campo == "SITUACAO" && modelo.Valor(linha, "STATUS").AsString() == "B" ? QColor(Qt::red) : QColor();
      }));

  // The cheque sheet.
  using qv::core::gui::EditorLigado;
  auto* form = AbreFichaCheque(PaginaDados(), cdsDados);
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    return EditorFicha(cdsDados, nome, campo, tamanho);
  };
  auto* cliente = new QHBoxLayout;
  auto* codCliente = editor("edtCodCliente", "CODEXCLIENTE");
  codCliente->setMaximumWidth(110);
  auto* nomeCliente = editor("edtNomeCliente", "NOMECLIENTE");
  nomeCliente->setReadOnly(true);
  cliente->addWidget(codCliente);
  cliente->addWidget(nomeCliente, 1);
  form->addRow(QStringLiteral("Cliente"), cliente);
  // Tries the typed code among the customers first and opens the picker only when nothing matches.
  // Text that is no number becomes 0 and takes the same path. If the picker gives nothing back, p
  // is null and the customer's key, code and name and the drawer are all emptied, so no part of
  // the previous customer stays on the cheque.
  qv::core::gui::AoInformarCodigo(codCliente, [this, codCliente] {
    {
      auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
      p->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
      p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(codCliente->text().toLongLong())));
      if (!p->Read()) {
        // A fresh object for the picker: p still holds the filter on the code that was not found,
        // which would leave the picker's list empty.
        auto busca = std::make_unique<qv::core::TClasseBase>("TPessoa");
        busca->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
        p = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
      }
      auto poe = [this](const char* campo, const Variant& v) {
        if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
      };
      // CODCLIENTE is the key that links the cheque to the person, while CODEXCLIENTE is only the
      // code the user types and sees. Both have to change together.
      poe("CODCLIENTE", p ? p->GetCampo("CODIGO") : Variant());
      poe("CODEXCLIENTE", p ? p->GetCampo("CODIGOEXTERNO") : Variant());
      poe("NOMECLIENTE", p ? p->GetCampo("NOME") : Variant());
      // The drawer is preset to the customer's name, replacing whatever was there. For a cheque
      // drawn by someone else the drawer must be typed after the customer is chosen.
      poe("NOMEEMISSOR", p ? p->GetCampo("NOME") : Variant());
      pessoa_->Poe(p.get());
    }
  });
  // Created after the customer handler that uses it. That works because the handler captures this
  // and reads pessoa_ only when a code is entered.
  pessoa_ = std::make_unique<PessoaCheque>(form, cdsDados);
  // Whether the drawer is someone other than the customer who handed the cheque over.
  auto* terceiros = EditorLigado<qv::core::gui::DbCheckBox>("chkTerceiros", cdsDados, "TERCEIROS");
  terceiros->setText(QStringLiteral("Cheque de Terceiros"));
  terceiros->ValorMarcado = "S";
  terceiros->ValorDesmarcado = "N";
  form->addRow(QString(), terceiros);
  form->addRow(QStringLiteral("Emissor"), editor("edtEmissor", "NOMEEMISSOR", 60));
  // The bank is typed by its clearing number; the cheque keeps the bank's key, which its save asks for.
  auto* banco = editor("edtCompensacaoBanco", "CODCOMPENSACAOBANCO", 3);
  form->addRow(QStringLiteral("Banco"), banco);
  // Both fields are written in either case. When no bank is found or picked they are emptied
  // together, so a typed number does not remain beside the key of another bank.
  qv::core::gui::AoInformarCodigo(banco, [this, banco] {
    const QString numero = banco->text().trimmed();
    auto b = PorCodigoOuPesquisa("TBanco", "NUMERO", numero.isEmpty() ? Variant() : Variant(numero.toStdString()));
    for (const auto& [campo, valor] : {std::pair{"CODBANCO", b ? b->GetCampo("CODIGO") : Variant()},
                                       std::pair{"CODCOMPENSACAOBANCO", b ? b->GetCampo("NUMERO") : Variant()}})
      if (auto* f = cdsDados.FindField(campo)) f->SetValue(valor);
  });
  form->addRow(QStringLiteral("Agência"), editor("edtAgencia", "AGENCIA"));
  form->addRow(QStringLiteral("Nº da Conta"), editor("edtConta", "CONTA"));
  form->addRow(QStringLiteral("Nº do Cheque"), editor("edtNumero", "NUMERO"));
  form->addRow(QStringLiteral("Valor"), EditorLigado<qv::core::gui::DbNumberEdit>("edtValor", cdsDados, "VALOR"));
  form->addRow(QStringLiteral("Observações"), editor("edtObs", "OBS"));
  form->addRow(QStringLiteral("Data de Compensação DRe"),
               EditorLigado<qv::core::gui::DbDateEdit>("edtDataCompensacao", cdsDados, "DATACOMPENSACAO"));

  // The operation page: the operation, its panel, the totals.
  tabOperacao_ = new QWidget;
  tabOperacao_->setObjectName(QStringLiteral("tsRecebimento"));
  auto* pagina = new QVBoxLayout(tabOperacao_);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Selecione a operação desejada")));
  cbOperacao_ = new QComboBox;
  cbOperacao_->setObjectName(QStringLiteral("cbOperacao"));
  cbOperacao_->addItem(QStringLiteral("Depósito bancário"), QStringLiteral("D"));
  cbOperacao_->addItem(QStringLiteral("Custódia bancária"), QStringLiteral("C"));
  cbOperacao_->addItem(QStringLiteral("Pagto. a fornecedores"), QStringLiteral("F"));
  cbOperacao_->addItem(QStringLiteral("Desconto"), QStringLiteral("T"));
  topo->addWidget(cbOperacao_, 1);
  pagina->addLayout(topo);
  paineis_ = new QStackedWidget;
  // Both arrays run parallel to kOperacoes: index 3, for example, is 'T' with "Dados do desconto"
  // and "Data do desconto".
  const char* titulos[] = {"Dados do depósito", "Dados da custódia", "Dados do pagamento", "Dados do desconto"};
  const char* rotulosData[] = {"Data do depósito", "Data da custódia", "Data", "Data do desconto"};
  for (int i = 0; i < 4; ++i) {
    const char op = kOperacoes[i];
    auto* grupo = new QGroupBox(QString::fromUtf8(titulos[i]));
    auto* f = new QFormLayout(grupo);
    // The letter goes into the object names, giving dtOperacaoD or cbContaT. The temporary string
    // behind c_str() lives until the end of the statement, and the helpers turn it into a QString
    // before that.
    datas_[op] = DataVazia((std::string("dtOperacao") + op).c_str());
    contas_[op] = lista((std::string("cbConta") + op).c_str(), cdsContas_);
    centros_[op] = lista((std::string("cbCentro") + op).c_str(), cdsCentros_);
    if (op == 'F') {
      auto* linhaF = new QHBoxLayout;
      edtFornecedor_ = new QLineEdit;
      edtFornecedor_->setObjectName(QStringLiteral("edtFornecedor"));
      edtFornecedor_->setMaximumWidth(110);
      // Only digits can be typed, and an empty box is accepted too, since the pattern allows zero
      // characters.
      edtFornecedor_->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtFornecedor_));
      auto* botao = new QToolButton;
      botao->setText(QStringLiteral("..."));
      edtNomeFornecedor_ = new QLineEdit;
      edtNomeFornecedor_->setReadOnly(true);
      linhaF->addWidget(edtFornecedor_);
      linhaF->addWidget(botao);
      linhaF->addWidget(edtNomeFornecedor_, 1);
      f->addRow(QStringLiteral("Fornecedor"), linhaF);
      qv::core::gui::AoInformarCodigo(edtFornecedor_, [this] { PesquisaFornecedor(edtFornecedor_->text()); });
      connect(botao, &QToolButton::clicked, this, [this] {
        qv::ui::guarded([this] {
          auto busca = std::make_unique<qv::core::TClasseBase>("TPessoa");
          busca->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
          // Closing the picker without a choice leaves the current supplier as it was.
          if (auto p = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca))) {
            // fornecedor_ keeps the internal key, which is what the operation receives; the box
            // shows the external code, as it does when the code is typed.
            fornecedor_ = p->GetCampo("CODIGO").AsInt64();
            edtFornecedor_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
            edtNomeFornecedor_->setText(QString::fromStdString(p->GetCampo("NOME").AsString()));
          }
        });
      });
    }
    f->addRow(QString::fromUtf8(rotulosData[i]), datas_[op]);
    if (op == 'T') {
      edtTaxa_ = new QLineEdit(QStringLiteral("0"));
      edtTaxa_->setObjectName(QStringLiteral("edtTaxaJuros"));
      connect(edtTaxa_, &QLineEdit::editingFinished, this, [this] { AtualizaLiquido(); });
      f->addRow(QStringLiteral("Taxa de Juros (%)"), edtTaxa_);
    }
    f->addRow(op == 'F' ? QStringLiteral("Conta") : QStringLiteral("Conta destino"), contas_[op]);
    f->addRow(QStringLiteral("Centro de Custo"), centros_[op]);
    if (op == 'F') {
      // Paying a supplier needs two account plans, one for the cheque going out of the portfolio
      // ("FC") and one for the payment ("FP"). The other operations use their own letter as the
      // key, and a discount adds "TJ" for the interest. OperacaoDaPagina reads these same keys
      // with at(), which throws on a key that was not created here.
      f->addRow(QStringLiteral("Plano de Contas Cheque"), PainelPlano("FC", "E"));
      f->addRow(QStringLiteral("Plano de Contas Pg Fornecedor"), PainelPlano("FP", "S"));
    } else {
      f->addRow(QStringLiteral("Plano de Contas"), PainelPlano(std::string(1, op), "E"));
    }
    if (op == 'T') {
      linhaPlanoJuros_ = PainelPlano("TJ", "S");
      f->addRow(QStringLiteral("Plano de Contas Taxa de Juros (%)"), linhaPlanoJuros_);
      // Hidden at first because the rate starts at 0; AtualizaLiquido shows it once the rate is
      // above zero.
      linhaPlanoJuros_->setVisible(false);
    }
    paineis_->addWidget(grupo);
  }
  pagina->addWidget(paineis_);
  auto* totais = new QHBoxLayout;
  lblQtd_ = new QLabel;
  lblValorTotal_ = new QLabel;
  lblLiquido_ = new QLabel;
  for (auto [rotulo, l] : {std::pair{"Nº Cheques", lblQtd_}, {"Valor Total", lblValorTotal_}, {"Val. Líquido", lblLiquido_}}) {
    totais->addWidget(new QLabel(QString::fromUtf8(rotulo)));
    totais->addWidget(l);
    totais->addSpacing(24);
  }
  totais->addStretch(1);
  pagina->addLayout(totais);
  pagina->addStretch(1);
  // Connected only after the items and the pages exist. Adding the first item already changes the
  // current index, and AtualizaLiquido would then run before lblLiquido_ and linhaPlanoJuros_ were
  // created.
  connect(cbOperacao_, &QComboBox::currentIndexChanged, this,
          [this](int i) {
            paineis_->setCurrentIndex(std::max(0, i));
            AtualizaLiquido();
          });
  MostraSomas();
}

// The child widgets are deleted by the QWidget destructor, after the members of this class and the
// dataset of the base window are gone. The bound editors are therefore detached first, while their
// dataset still exists.
TForm_Cadastro_ChequeReceber::~TForm_Cadastro_ChequeReceber() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_ChequeReceber::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  // The constructor hides the quick filter, so text left in it could not be seen or removed by the
  // user. It is cleared after the base has finished its own showing.
  if (FiltroRapido()) FiltroRapido()->clear();
}

// Builds one account plan row and registers it under chave with plan 0. The two boxes are
// read-only, so a plan changes only through PoePlano, which keeps the number in planos_ and the
// texts in step. PoePlano needs the key registered here first.
QWidget* TForm_Cadastro_ChequeReceber::PainelPlano(const std::string& chave, const char* tipo) {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  auto* botao = new QToolButton;
  botao->setText(QStringLiteral("..."));
  auto* cod = new QLineEdit;
  cod->setReadOnly(true);
  cod->setMaximumWidth(110);
  auto* nome = new QLineEdit;
  nome->setReadOnly(true);
  l->addWidget(botao);
  l->addWidget(cod);
  l->addWidget(nome, 1);
  camposPlano_[chave] = {cod, nome};
  planos_[chave] = 0;
  const std::string t(tipo);
  // chave is a reference and tipo a bare pointer, and the click comes long after this call has
  // returned, so the lambdas hold their own copies.
  connect(botao, &QToolButton::clicked, this, [this, chave, t] {
    qv::ui::guarded([this, chave, t] {
      TForm_Pesquisa_PlanoConta::ShowForm(t, [this, chave](const TPesquisaPlanoContas& p) {
        PoePlano(chave, p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                 QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });
  return w;
}

// Stores the plan and its two texts together. A code of zero or less clears all three, so
// PoePlano("TJ", 0, {}, {}) is the way to empty a row, and a "0" passed as text does not appear on
// screen.
void TForm_Cadastro_ChequeReceber::PoePlano(const std::string& chave, std::int64_t codigo, const QString& codigoPlano,
                                            const QString& nome) {
  planos_[chave] = codigo > 0 ? codigo : 0;
  camposPlano_[chave].first->setText(codigo > 0 ? codigoPlano : QString());
  camposPlano_[chave].second->setText(codigo > 0 ? nome : QString());
}

// ---------------------------------------------------------------- search and marks

bool TForm_Cadastro_ChequeReceber::AntesDePesquisar() {
  for (auto [seletor, propriedade, falta] :
       {std::tuple{cliente_.get(), "CODCLIENTE", "Digite o cliente!"}, {banco_.get(), "CODBANCO", "Digite o banco!"}}) {
    if (!seletor->Marca()->isChecked()) continue;
    // A ticked box without a chosen customer or bank stops the search with an exception instead of
    // running it unfiltered. The focus is moved first, so the user lands in the box to fill in
    // once the message is closed.
    if (seletor->Chave() == 0) {
      seletor->Codigo()->setFocus();
      throw AppError("Atenção", falta);
    }
    ObjetoPesquisa->SetFiltro(propriedade, qv::core::tcIgual, Variant(seletor->Chave()));
  }
  return true;
}

// The sums are written again after the base search, because the selected total has been reset by
// then and the overall total may still be on its way.
bool TForm_Cadastro_ChequeReceber::Pesquisar() {
  const bool achou = TForm_heranca_cadastro_Ribbon::Pesquisar();
  MostraSomas();
  return achou;
}

// New rows come with MARCADO set to 'N', so the marks kept in memory, their sum and the kind of
// the selection have to go back to empty as well. Otherwise Receber could act on cheques that no
// longer look marked.
void TForm_Cadastro_ChequeReceber::AposPesquisar() {
  marcados_.clear();
  custodiado_ = false;
  totalSelecionado_ = Currency();
  if (btReceber_) btReceber_->setEnabled(false);
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.First();
}

// SUM over no rows gives NULL in SQL; COALESCE makes an empty search total 0.
std::string TForm_Cadastro_ChequeReceber::ColunasTotaisPesquisa() const { return "COALESCE(sum(VALOR), 0)"; }

void TForm_Cadastro_ChequeReceber::TotaisPesquisa(const qv::data::DataSet& contagemETotais) {
  // Column 0 holds the count, so the sum asked for in ColunasTotaisPesquisa is column 1. Adding or
  // reordering columns there changes this index.
  total_ = contagemETotais.Fields(1).AsCurrency();
  MostraSomas();
}

void TForm_Cadastro_ChequeReceber::MostraSomas() {
  lblTotal_->setText(TextoTotalReceber());
  lblSelecionado_->setText(TextoTotalSelecionado());
}

QString TForm_Cadastro_ChequeReceber::TextoTotalReceber() const {
  // While the totals are pending total_ may still hold the figure of the previous search, so a
  // text is shown instead of a wrong amount.
  return QStringLiteral("Total a Receber: ") + (TotaisPendentes() ? QStringLiteral("calculando…") : Reais(total_));
}
QString TForm_Cadastro_ChequeReceber::TextoTotalSelecionado() const {
  return QStringLiteral("Total Selecionado: ") + Reais(totalSelecionado_);
}
QString TForm_Cadastro_ChequeReceber::ValorTotalPagina() const { return lblValorTotal_->text(); }
QString TForm_Cadastro_ChequeReceber::ValorLiquidoPagina() const { return lblLiquido_->text(); }

// Toggles the mark on the current row and moves on. With cheque 10 in custody marked first,
// custodiado_ is true and an open cheque 11 is refused. Once 10 is unmarked the set is empty
// again, and marking 11 sets custodiado_ to false.
void TForm_Cadastro_ChequeReceber::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
  // The first mark chooses the kind of the selection: open or custodied, never both.
  if (marcados_.empty() || (marcados_.size() == 1 && marcados_.count(codigo))) {
    if (status != "A" && status != "C") {
      API::Mensagem("Só é permitido selecionar cheques em aberto ou custodiado", TmAviso);
      // A cheque that can never be marked is skipped, so repeated presses of the space bar keep
      // going down the list. The comparison with RecordCount keeps the cursor on the last row
      // instead of running past it.
      if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
      return;
    }
    custodiado_ = status == "C";
  }
  if (status != (custodiado_ ? "C" : "A")) {
    API::Mensagem(custodiado_ ? "Só é permitido selecionar cheques em custodiados"
                              : "Só é permitido selecionar cheques em aberto",
                  TmAviso);
    // Here the cursor stays: the cheque could be marked in a selection of the other kind.
    return;
  }
  // Remembered before the map changes, because the sum and the mark on the row below both depend
  // on the earlier state.
  const bool estava = marcados_.count(codigo) > 0;
  if (estava) marcados_.erase(codigo);
  else marcados_[codigo] = status;
  // The mark's value alone: the list may hold only the pages read of a long search.
  const Currency valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
  if (estava) totalSelecionado_ -= valor;
  else totalSelecionado_ += valor;
  // Writes to the current row, so it has to come before Next; after it, the mark would land on the
  // following cheque.
  PoeMarca(cdsPesquisa, !estava);
  if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
  if (btReceber_) btReceber_->setEnabled(!marcados_.empty());
  MostraSomas();
}

// ---------------------------------------------------------------- record

void TForm_Cadastro_ChequeReceber::Inserindo() {
  // Leaves the operation page first. With vRecebendo_ still set, saving the new cheque would apply
  // the pending operation instead.
  SaiOperacao();
  TForm_heranca_cadastro_Ribbon::Inserindo();
  auto poe = [this](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
  };
  // The defaults go in after the base has started the new record, since they are written to the
  // current record of cdsDados.
  poe("TIPODOCUMENTO", Variant(std::int64_t{0}));
  poe("MOVIMENTO", Variant(Date::Hoje()));
  poe("TERCEIROS", Variant("N"));
  poe("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  pessoa_->Poe(nullptr);
}

// True lets the change go on, false refuses it after telling the user why. Status "A", an empty
// status and any letter outside the list pass, while "D" gives "Este Cheque está Depositado". The
// size test comes first so that s[0] is not read from an empty string.
bool TForm_Cadastro_ChequeReceber::ValidaStatus() {
  const std::string s = cdsDados.FieldByName("STATUS").AsString();
  if (s.size() != 1 || std::string_view("DCFTVB").find(s[0]) == std::string_view::npos) return true;
  const std::string palavra = s == "D"                ? "Depositado"
                              : s == "C"              ? "Custodiado"
                              : s == "F" || s == "T"  ? "Descontado"
                              : s == "V"              ? "Devolvido"
                                                      : "Baixado";
  API::Mensagem("Este Cheque está " + palavra + ", não é possível realizar alterações.", TmAviso);
  return false;
}

bool TForm_Cadastro_ChequeReceber::DepoisDeDeEditar() {
  SaiOperacao();
  const bool ok = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  // Runs after the base has loaded the record, because the answer depends on its customer: the
  // person's data are locked when the cheque points to a registered one.
  pessoa_->Trava(cdsDados.FieldByName("CODCLIENTE").AsInteger() != 0);
  return ok;
}

// ---------------------------------------------------------------- operations

void TForm_Cadastro_ChequeReceber::Receber() {
  if (marcados_.empty()) return;
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Receber", true)) return;
  // The codes are copied out because the search started at the end of the custody branch empties
  // marcados_.
  std::vector<std::int64_t> codigos;
  for (const auto& [c, s] : marcados_) codigos.push_back(c);
  if (custodiado_) {
    if (!API::Mensagem("Deseja realmente receber esse(s) cheques custodiados?", TmConfirma)) return;
    // Its destructor repeats the search whether the receipt succeeds or throws, so the grid shows
    // what was really recorded. The catch is required: an exception leaving a destructor ends the
    // program.
    struct Repesquisa {
      TForm_Cadastro_ChequeReceber* j;
      ~Repesquisa() {
        try {
          j->Pesquisar();
        } catch (...) {
        }
      }
    } repesquisa{this};
    RecebeChequesCustodiados(codigos);
    return;
  }
  // From here until SaiOperacao, Gravar applies the operation instead of saving the cheque sheet.
  vRecebendo_ = true;
  // The page works from this copy, so its total and net value do not depend on later changes to
  // the sum of the marks.
  valorTotal_ = totalSelecionado_;
  // All four panels are emptied, not just the visible one, so nothing typed for an earlier batch
  // turns up when the user switches operation.
  for (const char op : kOperacoes) {
    datas_[op]->setDate(datas_[op]->minimumDate());
    contas_[op]->setCurrentIndex(0);
    centros_[op]->setCurrentIndex(0);
  }
  // PoePlano assigns to a key that already exists, so the map keeps its shape while it is being
  // walked.
  for (auto& [chave, codigo] : planos_) PoePlano(chave, 0, {}, {});
  fornecedor_ = 0;
  edtFornecedor_->clear();
  edtNomeFornecedor_->clear();
  edtTaxa_->setText(QStringLiteral("0"));
  cbOperacao_->setCurrentIndex(0);
  lblQtd_->setText(QString::number(codigos.size()));
  lblValorTotal_->setText(Reais(valorTotal_));
  // Called by hand because setText does not emit editingFinished, and choosing index 0 emits
  // nothing when it was already the current one.
  AtualizaLiquido();
  MostraPaginaRecebimento(*this, tabOperacao_, QStringLiteral("Movimentação de Cheques"));
}

// A letter that is not in the list falls back to the first row, the bank deposit.
void TForm_Cadastro_ChequeReceber::SelecionaOperacao(char tipo) {
  cbOperacao_->setCurrentIndex(std::max(0, cbOperacao_->findData(QString(QChar::fromLatin1(tipo)))));
}

// Text that cannot be read as a number counts as a rate of 0. The interest plan is visible only
// with a rate above zero and is cleared otherwise, so a plan the user can no longer see is not
// sent with the operation. With the deposit selected, a total of 1,000.00 stays 1,000.00 net
// whatever the rate box holds.
void TForm_Cadastro_ChequeReceber::AtualizaLiquido() {
  const Currency taxa = Currency::Parse(edtTaxa_->text().trimmed().toStdString()).value_or(Currency());
  linhaPlanoJuros_->setVisible(taxa > 0);
  if (taxa <= 0) PoePlano("TJ", 0, {}, {});
  // Only a discount takes anything off.
  const bool desconto = cbOperacao_->currentData().toString() == QStringLiteral("T");
  lblLiquido_->setText(Reais(desconto ? LiquidoDescontoCheques(valorTotal_, taxa) : valorTotal_));
}

void TForm_Cadastro_ChequeReceber::PesquisaFornecedor(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c == QStringLiteral("0")) return;
  std::unique_ptr<qv::core::TClasseBase> p;
  // If the lookup throws, the key and both boxes are emptied before the error goes on. Otherwise
  // the page would still hold the previous supplier's key, and the operation could be saved for
  // the wrong one.
  try {
    p = FornecedorPorCodigo(c);
  } catch (...) {
    fornecedor_ = 0;
    edtFornecedor_->clear();
    edtNomeFornecedor_->clear();
    edtFornecedor_->setFocus();
    throw;
  }
  fornecedor_ = p->GetCampo("CODIGO").AsInt64();
  edtFornecedor_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeFornecedor_->setText(QString::fromStdString(p->GetCampo("NOME").AsString()));
  centros_['F']->setFocus();
}

// Reads only the panel of the chosen letter; values left in the other panels are ignored. For 'T'
// it takes planos_ "T" and "TJ", for 'F' "FC" and "FP". The combo must have a current row, because
// at(0) needs a letter. Being const, the method has to use at(), as operator[] could insert.
OperacaoCheques TForm_Cadastro_ChequeReceber::OperacaoDaPagina() const {
  OperacaoCheques op;
  op.tipo = cbOperacao_->currentData().toString().toLatin1().at(0);
  op.data = DataDe(datas_.at(op.tipo));
  op.conta = contas_.at(op.tipo)->currentData().toLongLong();
  op.centroCusto = centros_.at(op.tipo)->currentData().toLongLong();
  op.planoConta = planos_.at(op.tipo == 'F' ? "FC" : std::string(1, op.tipo));
  if (op.tipo == 'F') {
    op.fornecedor = fornecedor_;
    op.planoContaPagFor = planos_.at("FP");
  }
  if (op.tipo == 'T') {
    // Parsed exactly as in AtualizaLiquido, so the rate that is applied is the one behind the net
    // value on screen.
    op.taxa = Currency::Parse(edtTaxa_->text().trimmed().toStdString()).value_or(Currency());
    op.planoContaJuros = planos_.at("TJ");
  }
  return op;
}

// The counterpart of OperacaoDaPagina: puts a ready operation on the page. It carries plan keys
// but no plan codes or names, so the key itself is shown as the code and the name stays blank.
void TForm_Cadastro_ChequeReceber::PreencheOperacao(const OperacaoCheques& op) {
  SelecionaOperacao(op.tipo);
  datas_[op.tipo]->setDate(op.data.IsZero() ? datas_[op.tipo]->minimumDate()
                                            : QDate(op.data.Ano(), op.data.Mes(), op.data.Dia()));
  Seleciona(contas_[op.tipo], op.conta);
  Seleciona(centros_[op.tipo], op.centroCusto);
  PoePlano(op.tipo == 'F' ? "FC" : std::string(1, op.tipo), op.planoConta, QString::number(op.planoConta), QString());
  if (op.tipo == 'F') {
    fornecedor_ = op.fornecedor;
    PoePlano("FP", op.planoContaPagFor, QString::number(op.planoContaPagFor), QString());
  }
  if (op.tipo == 'T') {
    edtTaxa_->setText(QString::fromStdString(op.taxa.Formata(2)));
    // Has to run between the rate and the interest plan: it shows the plan row for the new rate
    // and may clear the plan, which would undo the next line if the two were swapped.
    AtualizaLiquido();
    PoePlano("TJ", op.planoContaJuros, QString::number(op.planoContaJuros), QString());
  }
}

// The flag and the page go together: with the page hidden, Gravar must again mean saving the
// cheque sheet.
void TForm_Cadastro_ChequeReceber::SaiOperacao() {
  vRecebendo_ = false;
  EscondePaginaRecebimento(*this, tabOperacao_);
}

void TForm_Cadastro_ChequeReceber::Gravar() {
  if (!vRecebendo_) {
    TForm_heranca_cadastro_Ribbon::Gravar();
    return;
  }
  const auto op = OperacaoDaPagina();
  if (const auto faltas = FaltasOperacaoCheques(op); !faltas.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltas, TmAdvertencia);
    // The message has already told the user what is missing, so the exception is a silent one. It
    // still has to be thrown, because a normal return would look like a finished save. The page
    // stays open with its values.
    throw qv::core::SilentAbort();
  }
  std::vector<std::int64_t> codigos;
  for (const auto& [c, s] : marcados_) codigos.push_back(c);
  {
    // The wait notice lasts until the end of this block, also when the operation throws. In that
    // case SaiOperacao is not reached, and the page stays open for another attempt.
    const qv::core::gui::EsperaAberta espera("Gravando dados da operação");
    AplicaOperacaoCheques(codigos, op);
  }
  SaiOperacao();
}

void TForm_Cadastro_ChequeReceber::CancelaEdicao() {
  // Leaving the page comes before the base's own cancelling, so the window does not go back to the
  // search with vRecebendo_ still set.
  SaiOperacao();
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

bool TForm_Cadastro_ChequeReceber::Excluir() {
  const auto baixa = PedeBaixaDoAtual(cdsPesquisa, "Só é permitido Excluir cheque em aberto", RecusaBaixa::Aviso,
                                      QStringLiteral("Baixa de Cheque:"),
                                      "É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa");
  // No value means that the cheque was refused or the user gave up; nothing has been written yet.
  if (!baixa) return false;
  BaixaChequeReceber(baixa->codigo, baixa->justificativa);
  // The search runs again so that the list reflects the new status. It also clears the marks, so a
  // write-off ends any selection in progress.
  Pesquisar();
  API::Mensagem("Registro baixado com Sucesso!", TmAviso);
  return true;
}

// Issues a receipt for the current row, marked or not, and only if RECEBIDO is "S". The receipt
// number is the internal CODIGO; the number printed on the cheque appears only in the description.
void TForm_Cadastro_ChequeReceber::EmitirRecibo() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("RECEBIDO").AsString() != "S") {
    API::Mensagem("Somente cheques recebidos podem emitir recibo!", TmAviso);
    return;
  }
  TRecibo recibo;
  recibo.Valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
  recibo.NomeCliente = cdsPesquisa.FieldByName("NOMECLIENTE").AsString();
  recibo.Numero = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  recibo.Descricao = "RECEBIMENTO DO CHEQUE Nº " + cdsPesquisa.FieldByName("NUMERO").AsString();
  // The window has no parent and show() returns at once, so it lives on after this method and is
  // deleted by Qt when closed. Application modality blocks the other windows until then.
  auto* janela = new TForm_EmiteRecibo;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(recibo);
  janela->show();
}

}  // namespace qv::finance
