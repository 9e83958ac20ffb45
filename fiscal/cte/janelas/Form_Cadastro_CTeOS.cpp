// The CT-e OS window's frame, data tabs and the document's life: defaults of a new document,
// numbering, the taxes, the look-ups, the lists written with the record and the deletion.
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/configuracao/PapeisCadastro.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/envio/CteOSUtils.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/janelas/PesquisaCTe.h"
#include "fiscal/cte/modelo/IbsCbsCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "platform/data/DataSet.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;
namespace gui = qv::core::gui;
using namespace qv::cte::editores;

namespace {

// The states file names the state ESTADO; the server's table, read when the file is missing, NOME.
const char* CampoNomeEstado(const DataSet& estados) { return estados.FindField("ESTADO") ? "ESTADO" : "NOME"; }

// The literals here are UTF-8 with accents, so the text goes through fromUtf8. The label has no
// parent until a layout takes it in, which is when Qt starts to own it.
QLabel* Rotulo(const char* t) { return new QLabel(QString::fromUtf8(t)); }

// An editor of a rate, an amount or a quantity: typed as in Brazil ("12,5"), shown in the field's format.
gui::DbNumberEdit* Decimal(const char* nome, DataSet& ds, const char* campo, bool leitura = false) {
  // Passing true for leitura gives a read-only editor. MontaValores uses that for the results the
  // calculations write, such as VALORICMS and VALORTOTAL, while rates and bases stay open to
  // typing.
  return Ligado<gui::DbNumberEdit>(nome, ds, campo, leitura);
}

}  // namespace

// The order of the calls matters. CriaDataSets defines the fields, CarregaTabelas fills the lists,
// and MontaDados then binds editors to both and reads cdsEstado_ and the fields of cdsPercurso
// while it builds. Moving MontaDados up would bind to fields that are not there yet.
TForm_Cadastro_CTeOS::TForm_Cadastro_CTeOS(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_CTeOS"));
  setWindowTitle(QStringLiteral("Emissão CT-e OS"));
  // Qt deletes the window when it closes, so it must be created with new, and a pointer kept by
  // the caller is invalid after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCTeOS";
  NomeClasseItem = "TCteOSPercurso";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCTEOS";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  CriaDataSets();
  CarregaTabelas();
  MontaDados();
  MontaAcoes();
  Grid()->setItemDelegate(new gui::TCoresGrade(Grid(), &CorDoStatusNaGrade));
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// The list datasets are members and go before the child editors bound to them.
TForm_Cadastro_CTeOS::~TForm_Cadastro_CTeOS() { gui::DesligaEditores(this); }

// TIPOCTE_STR and STATUS_STR hold no stored data of their own: AposPesquisar fills them from
// TIPOCTE and STATUS, which is why the raw columns are kept in the grid's data set but hidden.
void TForm_Cadastro_CTeOS::CriaDataSets() {
  using qv::core::ftCurrency;
  using qv::core::ftDateTime;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The key first, as the base reads it; the mark column shows only in the several-document mail.
  gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                 {"MARCADO", ftString, 1, " ", false},
                                 {"NUMERO", ftInteger, 0, "Número"},
                                 {"SERIE", ftString, 3, "Série"},
                                 {"NOMETOMADOR", ftString, 60, "Tomador"},
                                 {"DATAHORAEMISAO", ftDateTime, 0, "Data Hora Emissão"},
                                 {"VALORFRETE", ftCurrency, 0, "Valor Frete"},
                                 {"TIPOCTE_STR", ftString, 20, "Tipo Cte"},
                                 {"STATUS_STR", ftString, 20, "Status"},
                                 {"TIPOCTE", ftInteger, 0, "TIPOCTE", false},
                                 {"STATUS", ftString, 1, "STATUS", false},
                                 {"CHAVE", ftString, 44, "CHAVE", false}});
  // These three lists are the document's child rows. They must have their fields before
  // MontaDados, which sets labels on cdsPercurso and binds editors to cdsInfoContribuinte.
  CriaLista(cdsValores, "TCTeOSValores");
  CriaLista(cdsPercurso, "TCteOSPercurso");
  CriaLista(cdsInfoContribuinte, "TCTeOSInfoContribuinte");
}

// The numbers in the fixed lists are the values stored in the document, not positions. The ones in
// cdsFinalidade_ are also tested directly elsewhere: Inserindo writes 1 for a complementary and 3
// for a substitute document, and ConfiguraCampos compares TIPOCTE with 0, 2 and 3. Renumbering an
// entry means changing those tests as well.
void TForm_Cadastro_CTeOS::CarregaTabelas() {
  ListaFixa(cdsTipoFretamento_, {{1, "Eventual"}, {2, "Continuo"}});
  ListaClassificacoes(cdsClassTrib_, "CTeOS");
  ListaAuxiliar(cdsCst_, "CST", {"CST"});
  ListaAuxiliar(cdsCstOrigem_, "CSTORIGEM", {"ORIGEM"});
  ListaAuxiliar(cdsCstPis_, "CSTPIS", {"CST", "CSTPIS"});
  ListaAuxiliar(cdsCstCofins_, "CSTCOFINS", {"CST", "CSTCOFINS"});
  ListaCfop(cdsCfop_, true);
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsMunicipio_, "MUNICIPIO");
  ListaFixa(cdsResponsavelSeguro_, {{0, "Emitente do CT-e OS"}, {1, "Tomador do Serviço"}});
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsEstado_, "ESTADO");
  // The index makes the route combo list the states in the order of their abbreviations. The table
  // may have failed to open, hence the test, which MontaDados and AdicionaPercurso repeat.
  if (cdsEstado_.Active()) cdsEstado_.SetIndexFieldNames("UF");
  ListaFixa(cdsTipoServico_, {{0, "Transporte de Pessoas"}, {1, "Transporte de Valores"}, {2, "Excesso de Bagagem"}});
  ListaFixa(cdsFinalidade_, {{0, "Normal"}, {1, "Complementar"}, {2, "Anulação"}, {3, "Substituição"}});
}

void TForm_Cadastro_CTeOS::MontaDados() {
  auto* pagina = PaginaDados();
  auto* v = new QVBoxLayout(pagina);
  auto* g = new QGridLayout;
  g->addWidget(Rotulo("Chave de Acesso"), 0, 0);
  g->addWidget(Ligado<gui::DbEdit>("edtChave", cdsDados, "CHAVE", true), 0, 1, 1, 3);
  g->addWidget(Rotulo("Número"), 0, 4);
  g->addWidget(Ligado<gui::DbNumberEdit>("edtNumero", cdsDados, "NUMERO", true), 0, 5);
  g->addWidget(Rotulo("Modelo"), 1, 0);
  g->addWidget(Ligado<gui::DbNumberEdit>("edtModelo", cdsDados, "MODELO", true), 1, 1);
  g->addWidget(Rotulo("Série"), 1, 2);
  // The series starts locked and Inserindo unlocks it for a new document. RenumeraPelaSerie relies
  // on this read-only state to know whether the series may still change the number.
  edSerie_ = Ligado<gui::DbEdit>("edtSerie", cdsDados, "SERIE", true);
  g->addWidget(edSerie_, 1, 3);
  connect(edSerie_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { RenumeraPelaSerie(); }); });
  g->addWidget(Rotulo("Emissão"), 1, 4);
  g->addWidget(Ligado<gui::DbDateEdit>("edtEmissao", cdsDados, "DATAHORAEMISAO"), 1, 5);
  g->addWidget(Rotulo("Data/Hora da viagem"), 2, 4);
  g->addWidget(Ligado<gui::DbDateEdit>("edtDataViagem", cdsDados, "DATAHORAVIAGEM"), 2, 5);
  g->addWidget(Rotulo("CFOP"), 2, 0);
  auto* cfop = Combo("lcbCFOP", cdsDados, "CODCFOP", cdsCfop_);
  auto* linhaCfop = new QHBoxLayout;
  linhaCfop->addWidget(cfop, 1);
  infoCfop_ = new QLabel(QStringLiteral("(i)"));
  infoCfop_->setObjectName(QStringLiteral("imgInfoCfop"));
  linhaCfop->addWidget(infoCfop_);
  g->addLayout(linhaCfop, 2, 1, 1, 3);
  // The activated signal comes from a choice made by the user and not from a value set by code, so
  // DepoisDeDeEditar has to call MostraCfop itself when a document is opened.
  connect(cfop, &QComboBox::activated, this, [this] { MostraCfop(); });
  g->addWidget(Rotulo("Tipo de Serviço"), 3, 0);
  g->addWidget(Combo("lcbTipoServico", cdsDados, "TIPOSERVICO", cdsTipoServico_), 3, 1);
  g->addWidget(Rotulo("Tipo de Fretamento"), 3, 2);
  g->addWidget(Combo("lcbTipoFretamento", cdsDados, "TIPOFRETAMENTO", cdsTipoFretamento_), 3, 3);
  g->addWidget(Rotulo("Finalidade da Emissão"), 3, 4);
  auto* finalidade = Combo("rgFinalidade", cdsDados, "TIPOCTE", cdsFinalidade_);
  // The purpose is shown but cannot be chosen here: Inserindo sets TIPOCTE from FComplementacao
  // and FSubstituicao, and the visible tabs and groups depend on it.
  finalidade->setEnabled(false);
  g->addWidget(finalidade, 3, 5);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);
  v->addLayout(g);

  // The look-ups: plate, taker and the two places, each a code, its picker and the name read.
  auto* l = new QGridLayout;
  // Each row drives one look-up line in the loop below. The member pointer receives the typed text
  // and a flag that tells a typed code (false) from a click on the button (true), so another
  // look-up needs only a row here and a method with that signature.
  const struct {
    const char* rotulo;
    const char* editor;
    const char* campo;
    const char* nome;
    void (TForm_Cadastro_CTeOS::*pesquisa)(const std::string&, bool);
  } kPesquisas[] = {{"Placa", "edtPlaca", "PLACA", "NOMEVEICULO", &TForm_Cadastro_CTeOS::PesquisaVeiculo},
                    {"Tomador", "edtCodTomador", "CODEXTOMADOR", "NOMETOMADOR", &TForm_Cadastro_CTeOS::PesquisaTomador},
                    {"Local de coleta", "edtCodMunIni", "CODMUNINI", "NOMEMUNINI",
                     &TForm_Cadastro_CTeOS::PesquisaLocalColeta},
                    {"Local de entrega", "edtCodMunFim", "CODMUNFIM", "NOMEMUNFIM",
                     &TForm_Cadastro_CTeOS::PesquisaLocalEntrega}};
  int linha = 0;
  for (const auto& p : kPesquisas) {
    auto* codigo = Ligado<gui::DbEdit>(p.editor, cdsDados, p.campo);
    if (std::string_view(p.campo) == "PLACA") {
      // The mask turns letters to upper case and asks for three letters, a digit, a letter or
      // digit and two more digits, so both ABC-1234 and ABC-1D23 fit. An empty masked field still
      // returns its dash as text, which is why the handler below strips the mask before it tests
      // for an empty code.
      codigo->setInputMask(QStringLiteral(">AAA-9N99;_"));
    } else {
      SoDigitos(codigo);
    }
    auto* botao = new QPushButton(QStringLiteral("..."));
    botao->setObjectName(QString::fromLatin1(p.editor) + QStringLiteral("Botao"));
    l->addWidget(Rotulo(p.rotulo), linha, 0);
    l->addWidget(codigo, linha, 1);
    l->addWidget(botao, linha, 2);
    l->addWidget(Ligado<gui::DbEdit>((std::string(p.editor) + "Nome").c_str(), cdsDados, p.nome, true), linha, 3);
    // The pointer is copied out of the table row because kPesquisas is local to this method, while
    // the two handlers live as long as the window. Capturing p by reference would leave them with
    // a dangling row.
    const auto f = p.pesquisa;
    qv::core::gui::AoInformarCodigo(codigo, [this, codigo, f] {
      const auto texto = StdStr(codigo->text().trimmed());
      if (!qv::core::API::RemoveMascara(texto).empty()) (this->*f)(texto, false);
    });
    // The button sends no text and sets the flag, so the search starts from the picker whatever
    // the code field holds.
    connect(botao, &QPushButton::clicked, this, [this, f] { qv::ui::guarded([&] { (this->*f)({}, true); }); });
    ++linha;
  }
  l->setColumnStretch(3, 1);
  v->addLayout(l);

  auto* percurso = new QGroupBox(QStringLiteral("UF Percurso"));
  auto* hp = new QHBoxLayout(percurso);
  cbUF_ = new QComboBox;
  cbUF_->setObjectName(QStringLiteral("lcbUFPercurso"));
  // Each item shows the abbreviation and the name, and carries the state's CODIGO as its data.
  // AdicionaPercurso finds the state by that code, so the wording of the items can change freely
  // but the data must stay the code.
  if (cdsEstado_.Active())
    for (cdsEstado_.First(); !cdsEstado_.Eof(); cdsEstado_.Next())
      cbUF_->addItem(QStr(TxtDe(cdsEstado_, "UF") + " - " + TxtDe(cdsEstado_, CampoNomeEstado(cdsEstado_))),
                     QVariant::fromValue<qlonglong>(IntDe(cdsEstado_, "CODIGO")));
  auto* adicionar = Botao("btnAdicionarUF", "Adicionar");
  auto* excluir = Botao("btnExcluirUF", "excluir");
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cbUF_);
  botoes->addWidget(adicionar);
  botoes->addWidget(excluir);
  botoes->addStretch();
  hp->addLayout(botoes);
  cdsPercurso.FieldByName("UF").DisplayLabel = "Estado";
  cdsPercurso.FieldByName("DESCRICAOUF").DisplayLabel = "Descrição";
  modelos_.emplace_back();
  hp->addWidget(gui::GradeLeitura("grPercurso", cdsPercurso, modelos_.back(), {"UF", "DESCRICAOUF"}), 1);
  v->addWidget(percurso, 1);
  connect(adicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaPercurso(); }); });
  connect(excluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiPercurso(); }); });

  auto* valores = new QWidget;
  valores->setObjectName(QStringLiteral("tsValores"));
  PaginasDados()->addTab(valores, QStringLiteral("Valores do CT-e OS"));
  // MontaValores also creates the labels and the Pis/Cofins group that AplicaCST and
  // ConfiguraCampos later change, so it must have run before a document is opened.
  MontaValores(valores);
  PaginasDados()->addTab(AbaIbsCbs(cdsDados, cdsClassTrib_, [this] { CalculaIbsCbs(); }), QStringLiteral("IBS / CBS"));
  auto* seguro = new QWidget;
  seguro->setObjectName(QStringLiteral("tsSeguro"));
  PaginasDados()->addTab(seguro, QStringLiteral("Dados Seguro/Observações"));
  MontaSeguro(seguro);
}

void TForm_Cadastro_CTeOS::MontaValores(QWidget* aba) {
  auto* v = new QVBoxLayout(aba);
  auto* g = new QGridLayout;
  rotuloBase_ = Rotulo("Base de Cálculo");
  rotuloValorIcms_ = Rotulo("Valor ICMS");
  auto* cst = Combo("lcbCST", cdsDados, "CST", cdsCst_);
  auto* aliquota = Decimal("edtAliquotaICMS", cdsDados, "ALIQUOTAICMS");
  auto* base = Decimal("edtBCICMS", cdsDados, "BCICMS");
  auto* frete = Decimal("edtValorFrete", cdsDados, "VALORFRETE");
  auto* aliqInss = Decimal("edtAliquotaINSS", cdsDados, "ALIQUOTAINSS");
  auto* servico = Ligado<gui::DbEdit>("edtServico", cdsDados, "SERVICO");
  servico->setMaxLength(30);
  gui::Maiusculas(servico);
  int r = 0;
  // The helper puts a label in one column and its editor in the next. It captures r by reference,
  // so each ++r between the calls moves the following pairs down a row.
  const auto par = [&](QLabel* rotulo, QWidget* w, int col) {
    g->addWidget(rotulo, r, col);
    g->addWidget(w, r, col + 1);
  };
  par(Rotulo("CST"), cst, 0);
  par(Rotulo("CST Orig."), Combo("lcbCSTOrigem", cdsDados, "CODCSTORIGEM", cdsCstOrigem_), 2);
  ++r;
  par(Rotulo("Alíquota ICMS"), aliquota, 0);
  par(rotuloBase_, base, 2);
  ++r;
  par(rotuloValorIcms_, Decimal("edtValorICMS", cdsDados, "VALORICMS", true), 0);
  par(Rotulo("Valor Frete"), frete, 2);
  ++r;
  par(Rotulo("Alíquota INSS"), aliqInss, 0);
  par(Rotulo("Valor INSS"), Decimal("edtValorINSS", cdsDados, "VALORINSS", true), 2);
  ++r;
  par(Rotulo("Produto"), servico, 0);
  par(Rotulo("Quantidade"), Decimal("edtQuantidade", cdsDados, "QUANTIDADE"), 2);
  ++r;
  par(Rotulo("Valor Total da Prestação"), Decimal("edtValorTotal", cdsDados, "VALORTOTAL", true), 0);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  v->addLayout(g);

  grupoPisCofins_ = new QGroupBox(QStringLiteral("Pis/Cofins"));
  grupoPisCofins_->setObjectName(QStringLiteral("gbPisCofins"));
  auto* gp = new QGridLayout(grupoPisCofins_);
  // One row each: CST, rate, base (both recalculate the value when left) and the value.
  const struct {
    const char* sufixo;
    const char *cstCampo, *aliquota, *base, *valor;
    DataSet* cst;
    void (TForm_Cadastro_CTeOS::*calcula)();
  } kContribuicoes[] = {{"Pis", "CSTPIS", "ALIQUOTAPIS", "BASEPIS", "VALORPIS", &cdsCstPis_,
                         &TForm_Cadastro_CTeOS::CalculaPis},
                        {"Cofins", "CSTCOFINS", "ALIQUOTACOFINS", "BASECOFINS", "VALORCOFINS", &cdsCstCofins_,
                         &TForm_Cadastro_CTeOS::CalculaCofins}};
  // Both contributions go through the same loop, and the suffix builds the object names:
  // "edtAliquota" with "Pis" gives edtAliquotaPis. Each row uses columns 0 to 7, a label and an
  // editor for each of the four pairs.
  int linhaPc = 0;
  for (const auto& c : kContribuicoes) {
    const std::string suf = c.sufixo;
    auto* aliq = Decimal(("edtAliquota" + suf).c_str(), cdsDados, c.aliquota);
    auto* base = Decimal(("edtBase" + suf).c_str(), cdsDados, c.base);
    const std::pair<std::string, QWidget*> colunas[] = {
        {"CST " + suf, Combo(("lcbCST" + suf).c_str(), cdsDados, c.cstCampo, *c.cst)},
        {"Alíquota " + suf, aliq},
        {"Base de Cálculo " + suf, base},
        {"Valor " + suf, Decimal(("edtValor" + suf).c_str(), cdsDados, c.valor, true)}};
    int col = 0;
    for (const auto& [rotulo, w] : colunas) {
      gp->addWidget(new QLabel(QStr(rotulo)), linhaPc, col++);
      gp->addWidget(w, linhaPc, col++);
    }
    // The calculation is copied into the handler because the table is gone once this method
    // returns. The editing test keeps a mere pass through the field, with the document only being
    // viewed, from writing to the record.
    for (auto* e : {aliq, base})
      connect(e, &QLineEdit::editingFinished, this, [this, f = c.calcula] {
        qv::ui::guarded([&] {
          if (EmEdicao(&cdsDados)) (this->*f)();
        });
      });
    ++linhaPc;
  }
  // Row 2 is the first one below the two contributions, and the span of 8 covers their four pairs
  // of columns. A third contribution would need this row moved down.
  gp->addWidget(Rotulo("Pis e Cofins somente para efeito de Sped"), 2, 0, 1, 8);
  v->addWidget(grupoPisCofins_);

  auto* caixa = new QGroupBox(QStringLiteral("Descrição de Valores"));
  auto* h = new QHBoxLayout(caixa);
  edValorNome_ = new QLineEdit;
  edValorNome_->setObjectName(QStringLiteral("edtDescricaoValor"));
  edValorNome_->setMaxLength(15);
  gui::Maiusculas(edValorNome_);
  edValorValor_ = new QLineEdit;
  edValorValor_->setObjectName(QStringLiteral("edtValorComponente"));
  // Only digits and the decimal comma can be typed, so 1250,50 is accepted while a minus sign or a
  // thousands point is not. GravaValor turns the text into a number.
  edValorValor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d,]*")), edValorValor_));
  auto* gravar = Botao("btnGravarValor", "Gravar");
  auto* excluir = Botao("btnExcluirValor", "Excluir");
  h->addWidget(Rotulo("Descrição(Máximo 15 Caracteres)"));
  h->addWidget(edValorNome_);
  h->addWidget(Rotulo("Valor"));
  h->addWidget(edValorValor_);
  h->addWidget(gravar);
  h->addWidget(excluir);
  v->addWidget(caixa);
  modelos_.emplace_back();
  v->addWidget(gui::GradeLeitura("grValores", cdsValores, modelos_.back(), {"NOME", "VALOR"}), 1);

  // Connects an editor to a calculation that runs when the field is left, and only while the
  // document is being edited.
  const auto sai = [this](QLineEdit* e, void (TForm_Cadastro_CTeOS::*f)()) {
    connect(e, &QLineEdit::editingFinished, this, [this, f] {
      qv::ui::guarded([&] {
        if (EmEdicao(&cdsDados)) (this->*f)();
      });
    });
  };
  // A new freight value touches every figure, so it has its own chain. The amount to receive and
  // the total are set first, then ICMS, PIS and COFINS, INSS and the tax burden. CalculaICMS and
  // CalculaPisCofins each end with CalculaIbsCbs, so its last run sees the row with the new ICMS,
  // PIS and COFINS already in it.
  connect(frete, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([&] {
      if (!EmEdicao(&cdsDados)) return;
      PoeEm(cdsDados, "VALORRECEBER", cdsDados.FieldByName("VALORFRETE").Value());
      CalculaValorTotal();
      CalculaICMS();
      CalculaPisCofins();
      CalculaINSS();
      CalculaValorTributos();
    });
  });
  sai(aliquota, &TForm_Cadastro_CTeOS::CalculaICMS);
  sai(base, &TForm_Cadastro_CTeOS::CalculaICMS);
  sai(aliqInss, &TForm_Cadastro_CTeOS::CalculaINSS);
  // Only a choice by the user runs AplicaCST; the default CST that Inserindo writes into the
  // record does not emit this signal.
  connect(cst, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { AplicaCST(); }); });
  connect(gravar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { GravaValor(); }); });
  connect(excluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiValor(); }); });
}

void TForm_Cadastro_CTeOS::MontaSeguro(QWidget* aba) {
  auto* v = new QVBoxLayout(aba);
  grupoSeguro_ = new QGroupBox(QStringLiteral("Seguro"));
  grupoSeguro_->setObjectName(QStringLiteral("gbSeguro"));
  auto* f = new QFormLayout(grupoSeguro_);
  f->addRow(QStringLiteral("Responsável pelo Seguro"),
            Combo("lcbResponsavelSeguro", cdsDados, "RESPONSAVELSEGURO", cdsResponsavelSeguro_));
  auto* seguradora = Ligado<gui::DbEdit>("edtSeguradora", cdsDados, "SEGURADORA");
  seguradora->setMaxLength(30);
  gui::Maiusculas(seguradora);
  f->addRow(QStringLiteral("Nome da Seguradora"), seguradora);
  auto* apolice = Ligado<gui::DbEdit>("edtApolice", cdsDados, "NUMAPOLICE");
  gui::Maiusculas(apolice);
  f->addRow(QStringLiteral("Número Apólice"), apolice);
  v->addWidget(grupoSeguro_);
  v->addWidget(Rotulo("Observações Gerais:"));
  // Saved in upper case as the other texts: typed so too, so what is saved is what the box shows.
  auto* observacao = Ligado<gui::DbMemo>("mmoObsGeral", cdsDados, "OBSGERAL");
  gui::Maiusculas(observacao);
  v->addWidget(observacao, 1);

  abaSubstituto_ = new QWidget;
  abaSubstituto_->setObjectName(QStringLiteral("tsSubstituto"));
  auto* vs = new QVBoxLayout(abaSubstituto_);
  grupoAnulacao_ = new QGroupBox(QStringLiteral("Anulação"));
  grupoAnulacao_->setObjectName(QStringLiteral("gbAnulacao"));
  auto* fa = new QFormLayout(grupoAnulacao_);
  fa->addRow(QStringLiteral("Chave de acesso do CT-e de Anulação"),
             Ligado<gui::DbEdit>("edtChaveAnulacao", cdsDados, "CHAVECTEANULACAO"));
  vs->addWidget(grupoAnulacao_);
  grupoSubstituicao_ = new QGroupBox(QStringLiteral("Substituição"));
  grupoSubstituicao_->setObjectName(QStringLiteral("gbSubstituicao"));
  auto* fs = new QFormLayout(grupoSubstituicao_);
  // Unlike the annulment key above, which is a field of the document itself, both keys of the
  // substitution are bound to cdsInfoContribuinte. They are therefore stored as a child row, which
  // InsereItem hands over and AlteraItem does not.
  fs->addRow(QStringLiteral("Chave de acesso do CT-e emitido pelo Tomador"),
             Ligado<gui::DbEdit>("edtChaveCteTomador", cdsInfoContribuinte, "CHAVECTE"));
  fs->addRow(QStringLiteral("Chave CT-e Substituído"),
             Ligado<gui::DbEdit>("edtChaveSubstituido", cdsInfoContribuinte, "CHAVECTESUBSTITUTO"));
  vs->addWidget(grupoSubstituicao_);
  vs->addStretch();
  // The tab stays in the widget for the whole life of the window. ConfiguraCampos shows or hides
  // it and finds it by pointer, so its position among the tabs may change.
  PaginasDados()->addTab(abaSubstituto_, QStringLiteral("Substituto/ Anulação"));
}

void TForm_Cadastro_CTeOS::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  if (barraEmail_) barraEmail_->hide();
}

// Gives the colour the grid's delegate would use for a cell, from the same function. With any
// other kind of model the result is an invalid QColor, meaning no colour.
QColor TForm_Cadastro_CTeOS::CorDaCelula(int linha, const char* campo) const {
  const auto* m = dynamic_cast<const gui::DataSetTableModel*>(Grid()->model());
  return m ? CorDoStatusNaGrade(campo, *m, linha) : QColor();
}

void TForm_Cadastro_CTeOS::AposPesquisar() {
  if (!cdsPesquisa.Active()) return;
  // The loop below walks through and edits the whole result, so the current record is remembered
  // and the bound controls are switched off. Otherwise the grid would follow every step and the
  // user's row would be lost.
  const int marca = cdsPesquisa.RecNo();
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const auto& t = cdsPesquisa.FieldByName("TIPOCTE");
    // A null type counts as 0 and gets that type's text. A value outside 0 to 3 has no text and is
    // shown as it is, so a stored 7 appears as "7".
    const int tipo = t.IsNull() ? 0 : qv::text::Estreito<int>(t.AsInteger(), "TIPOCTE");
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("TIPOCTE_STR")
        .SetValue(Variant(tipo >= 0 && tipo <= 3 ? TextoTipoCTe(tipo) : (t.IsNull() ? std::string() : t.AsString())));
    cdsPesquisa.FieldByName("STATUS_STR")
        .SetValue(Variant(TextoStatusCTe(qv::text::Maiusculas(TxtDe(cdsPesquisa, "STATUS")))));
    // Every search clears the marks, so documents chosen for the mail before it have to be marked
    // again.
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
    cdsPesquisa.Post();
  }
  // An empty result has no record to go back to, hence the test for a positive number.
  if (marca > 0) cdsPesquisa.SetRecNo(marca);
  cdsPesquisa.EnableControls();
  if (auto* m = dynamic_cast<gui::DataSetTableModel*>(Grid()->model())) {
    std::vector<std::string> colunas = {"NUMERO", "SERIE", "NOMETOMADOR", "DATAHORAEMISAO", "VALORFRETE",
                                        "TIPOCTE_STR", "STATUS_STR"};
    // The mark goes in front of the other columns while modoEmail_ is set. The column list is
    // rebuilt on each search, so after the mode changes it holds until the next call.
    if (modoEmail_) colunas.insert(colunas.begin(), "MARCADO");
    m->SetColunas(colunas);
  }
}

// ---- the document's life ----

void TForm_Cadastro_CTeOS::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  edSerie_->setReadOnly(false);
  for (DataSet* ds : {&cdsValores, &cdsPercurso, &cdsInfoContribuinte}) {
    // A pending edit is cancelled before the list is emptied, so that neither a half-typed row nor
    // the rows of the document opened before reach the new one.
    if (EmEdicao(ds)) ds->Cancel();
    if (ds->Active()) ds->EmptyDataSet();
  }
  qv::core::TClasseBase empresa("TEmpresa");
  const bool lida = empresa.Read(std::to_string(qv::core::EmpresaLogada()));
  // The tax regime is kept in the window because CalculaIbsCbs needs it on every recalculation. It
  // must be set before CalculaPisCofins at the end of this method, and it is 0 when the company
  // cannot be read.
  tipoImposto_ = lida ? qv::text::Estreito<int>(empresa.GetCampo("TIPOIMPOSTO").TryInt64().value_or(0), "TIPOIMPOSTO") : 0;
  // For a complementary or substitute document only the type is set here. The numbering, dates and
  // configured defaults in the last branch are for a normal one and would overwrite what such a
  // document already holds.
  if (FComplementacao) {
    PoeEm(cdsDados, "TIPOCTE", Variant(1));
  } else if (FSubstituicao) {
    PoeEm(cdsDados, "TIPOCTE", Variant(3));
  } else {
    FComplementacao = FSubstituicao = false;
    // The result is the series followed by the number to use. The argument -1 asks without naming
    // a series, as RenumeraPelaSerie does when the typed text is not a number.
    const auto numeracao = TCTeOS::GeraSerieNumero(-1);
    if (numeracao.size() > 1 && numeracao[1] == 1) {
      // The company's first CT-e OS: the user confirms where its numbering starts.
      const auto [serie, numero] = NumeracaoInicial(this, static_cast<int>(qv::app::tpDocCTEOS), numeracao[0]);
      PoeEm(cdsDados, "SERIE", Variant(std::to_string(serie)));
      PoeEm(cdsDados, "NUMERO", Variant(numero));
      // Locking the series protects the start the user has just confirmed: RenumeraPelaSerie
      // returns at once on a read-only field, both when it is left and when Incluir calls it, and
      // so does not replace the number.
      edSerie_->setReadOnly(true);
    } else if (numeracao.size() > 1) {
      PoeEm(cdsDados, "SERIE", Variant(std::to_string(numeracao[0])));
      PoeEm(cdsDados, "NUMERO", Variant(numeracao[1]));
    }
    // The time is taken once so that the emission and the trip start with exactly the same value.
    const auto agora = editores::AgoraNaEmpresa();
    PoeEm(cdsDados, "DATAHORAEMISAO", Variant(agora));
    PoeEm(cdsDados, "DATAHORAVIAGEM", Variant(agora));
    PoeEm(cdsDados, "TIPOFRETAMENTO", Variant(1));
    PoeEm(cdsDados, "MODELO", Variant(TCTeOS::kModelo));
    for (const char* c : {"TIPOSERVICO", "TIPOCTE"}) PoeEm(cdsDados, c, Variant(0));
    for (const char* c : {"BCICMS", "VALORICMS"}) PoeEm(cdsDados, c, Variant(0.0));
    std::string municipio =
        lida && !empresa.GetCampo("CODMUNICIPIO").IsEmptyOrNull() ? empresa.GetCampo("CODMUNICIPIO").AsString() : "";
    // The connection is asked for the city only when the company record gave none, and only if
    // there is a connection.
    if (auto* dao = qv::core::TDAOConexao::Instancia(); municipio.empty() && dao)
      municipio = dao->CampoEmpresa("CODMUNICIPIO");
    PesquisaLocalColeta(municipio, false);
    PoeEm(cdsDados, "VERSAOPROC", Variant(qv::os::Versao::Programa()));
    PoeEm(cdsDados, "REMOVEICMSBCPISCOFINS", lida ? empresa.GetCampo("REMOVEICMSBCPISCOFINS") : Variant("N"));
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
    const auto& s = cfg.CTeOS();
    PoeEm(cdsDados, "ALIQUOTAICMS", Variant(s.aliquotaicms()));
    PoeEm(cdsDados, "CST", Variant(static_cast<int>(s.csticms())));
    PoeEm(cdsDados, "CODCFOP", Variant(static_cast<int>(s.codcfop())));
    PoeEm(cdsDados, "NUMAPOLICE", Variant(s.numeroapolice()));
    PoeEm(cdsDados, "SEGURADORA", Variant(s.nomeseguradora()));
    PoeEm(cdsDados, "OBSGERAL", Variant(s.observacaogeral()));
    PoeEm(cdsDados, "PLACA", Variant(s.placa()));
    // The look-up fills in the vehicle's codes and name, which the plate alone does not bring. A
    // configured plate that matches no vehicle makes PesquisaVeiculo open its picker as the new
    // document appears. A blank one is skipped for that reason.
    if (!qv::core::API::RemoveMascara(s.placa()).empty()) PesquisaVeiculo(s.placa(), false);
    PoeEm(cdsDados, "ALIQUOTAINSS", Variant(s.aliquotainss()));
    PoeEm(cdsDados, "AMBIENTE", Variant(static_cast<int>(s.ambiente())));
    for (const char* c : {"CODCSTORIGEM", "CSTPIS", "CSTCOFINS", "RESPONSAVELSEGURO"}) PoeEm(cdsDados, c, Variant(1));
    const auto* sistema = qv::app::TSistema::Instancia();
    PoeEm(cdsDados, "ALIQUOTAPIS", Variant(sistema ? sistema->AliquotaPis() : 0.0));
    PoeEm(cdsDados, "ALIQUOTACOFINS", Variant(sistema ? sistema->AliquotaCofins() : 0.0));
    for (const char* c : {"VALORFRETE", "VALORRECEBER", "VALORTOTAL"}) PoeEm(cdsDados, c, Variant(qv::data::Currency()));
  }
  // This runs for all three kinds of document, after the rates and the tax regime are in place, so
  // the values match the row before ConfiguraCampos decides which fields are open.
  CalculaPisCofins();
  ConfiguraCampos();
}

bool TForm_Cadastro_CTeOS::DepoisDeDeEditar() {
  EditaSeNao(cdsDados);
  if (!Incluindo) {
    // The stored code is looked up again to bring back the city's name. PesquisaLocal blanks the
    // fields before it searches, but TxtDe is evaluated beforehand, so the code passed to it
    // survives. Without a code the look-up is skipped.
    if (IntDe(cdsDados, "CODMUNINI") > 0) PesquisaLocalColeta(TxtDe(cdsDados, "CODMUNINI"), false);
    if (IntDe(cdsDados, "CODMUNFIM") > 0) PesquisaLocalEntrega(TxtDe(cdsDados, "CODMUNFIM"), false);
    if (auto* os = dynamic_cast<TCTeOS*>(ObjetoEdit.get())) {
      // The row was read into the data set: the lists come with the record's own read.
      os->DepoisDoRead();
      const std::pair<TListaObjetos*, DataSet*> listas[] = {{&os->ListPercurso, &cdsPercurso},
                                                             {&os->ListValores, &cdsValores},
                                                             {&os->ListInfContribuinte, &cdsInfoContribuinte}};
      for (const auto& [lista, ds] : listas) {
        // The list is emptied first, as the data set is shared by all documents opened in this
        // window and would otherwise still hold the previous one's rows.
        ds->EmptyDataSet();
        qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
      }
    }
  }
  // Any change returns a stored document to not processed: it is generated and sent again.
  PoeEm(cdsDados, "STATUS", Variant("N"));
  MostraCfop();
  return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
}

void TForm_Cadastro_CTeOS::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The flags follow the stored type, so a document opened for editing behaves as it did when it
  // was created. RenumeraPelaSerie, for example, refuses to work on a substitute.
  SetSubstituicao(IntDe(cdsDados, "TIPOCTE") == 3);
  SetComplementacao(IntDe(cdsDados, "TIPOCTE") == 1);
  qv::core::TClasseBase empresa("TEmpresa");
  tipoImposto_ = empresa.Read(std::to_string(qv::core::EmpresaLogada()))
                     ? qv::text::Estreito<int>(empresa.GetCampo("TIPOIMPOSTO").TryInt64().value_or(0), "TIPOIMPOSTO")
                     : 0;
  ConfiguraCampos();
  auto* os = dynamic_cast<TCTeOS*>(ObjetoEdit.get());
  if (!os) return;
  // The baseline is a copy of the route and the values as they stand before the user touches them.
  // The previous one is cleared first, otherwise rows of another document would be compared with
  // this one's. The taxpayer information is left out because AlteraItem does not write it.
  os->LimpaItens();
  os->ItensOldCteOS.clear();
  os->preencheItensOld("TCteOSPercurso", cdsPercurso);
  os->preencheItensOld("TCTeOSValores", cdsValores);
}

void TForm_Cadastro_CTeOS::InsereItem() {
  auto* os = dynamic_cast<TCTeOS*>(ObjetoEdit.get());
  if (!os) return;
  os->LimpaItens();
  // The document needs its code before its child rows are handed over. The generator runs only
  // when there is none, so a code already assigned is kept.
  if (os->GetCampo("CODIGO").TryInt64().value_or(0) == 0) os->RodaGenerator();
  os->preencheItens("TCteOSPercurso", cdsPercurso);
  os->preencheItens("TCTeOSValores", cdsValores);
  os->preencheItens("TCTeOSInfoContribuinte", cdsInfoContribuinte);
}

void TForm_Cadastro_CTeOS::AlteraItem() {
  auto* os = dynamic_cast<TCTeOS*>(ObjetoEdit.get());
  if (!os) return;
  // The baseline Editando took goes with the update, so only changed rows are written; the
  // taxpayer information is not rewritten on update.
  os->LimpaItens();
  // The record's own old items are cleared and filled again from ItensOldCteOS. Without the
  // clearing, saving twice in the same edit would add the baseline twice.
  os->LimpaItensOld();
  for (const auto& o : os->ItensOldCteOS) os->AddItemOld(o);
  os->preencheItens("TCTeOSValores", cdsValores);
  os->preencheItens("TCteOSPercurso", cdsPercurso);
}

void TForm_Cadastro_CTeOS::RenumeraPelaSerie() {
  // A stored document keeps its number, a substitute is not renumbered here, and a locked series
  // means its numbering was already confirmed.
  if (!Incluindo || FSubstituicao || edSerie_->isReadOnly()) return;
  const auto serie = qv::text::LeInteiro<int>(StdStr(edSerie_->text().trimmed()));
  // Typing 2 asks for the next number of series 2; text that is not a whole number asks with -1.
  // Both parts of the answer are written back, so the field may show a different series from the
  // one typed. A short answer changes nothing.
  const auto n = TCTeOS::GeraSerieNumero(serie ? *serie : -1);
  if (n.size() < 2) return;
  EditaSeNao(cdsDados);
  PoeEm(cdsDados, "SERIE", Variant(std::to_string(n[0])));
  PoeEm(cdsDados, "NUMERO", Variant(n[1]));
}

namespace {
// The upper-case editors act on typed keys only: what came in otherwise is kept in upper case too.
void TextosEmMaiusculas(DataSet& dados) {
  // The data set is left in edit mode with the new texts; the callers post it afterwards.
  EditaSeNao(dados);
  for (const char* c : {"SERVICO", "SEGURADORA", "NUMAPOLICE", "OBSGERAL"})
    PoeEm(dados, c, Variant(qv::text::Maiusculas(TxtDe(dados, c))));
}
}  // namespace

// A component whose value is typed on its panel and saved without the panel's "Gravar" goes with the
// document (it was lost); with no description it is named, its page in front. A description alone is
// the one the last "Gravar" leaves for the next component, not a component.
bool TForm_Cadastro_CTeOS::GravaValorDigitado() {
  const QString valor = edValorValor_->text().trimmed();
  if (valor.isEmpty() || valor == QStringLiteral("0,00")) return true;
  if (edValorNome_->text().trimmed().isEmpty()) {
    // The page is brought to the front before the message, so the marked field is already visible
    // while the user reads it.
    MarcaVazio(edValorNome_, true);
    PaginasDados()->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tsValores")));
    API::Mensagem("Preencha o campo obrigatório: Descrição do componente.", TmAdvertencia);
    return false;
  }
  // The value and the description have just passed the same tests ValidaValores makes, so the
  // component is added and the total recalculated before the save continues.
  GravaValor();
  return true;
}

void TForm_Cadastro_CTeOS::Incluir() {
  // The user has already seen the message from GravaValorDigitado, so the abort carries no text of
  // its own. It must be thrown, as a plain return would look like a finished insert to the caller.
  if (!GravaValorDigitado()) throw qv::core::SilentAbort();
  PaginasDados()->setCurrentIndex(0);
  // The number is asked for again right before the insert, since another workstation may have used
  // the one shown when the document was opened. This has to come before the Post, which closes the
  // row that the base then saves.
  RenumeraPelaSerie();
  TextosEmMaiusculas(cdsDados);
  if (EmEdicao(&cdsDados)) cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_CTeOS::Gravar() {
  if (!GravaValorDigitado()) throw qv::core::SilentAbort();
  // The save keeps what the document will carry.
  if (EmEdicao(&cdsDados)) CalculaIbsCbs();
  // The calculation above runs before this call because TextosEmMaiusculas opens the row for
  // editing by itself; after it the editing test would always pass.
  TextosEmMaiusculas(cdsDados);
  if (EmEdicao(&cdsDados)) cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// Returns true when the document may be changed. The status from the list is the starting point
// and stays in use if the record cannot be read or has no status. An empty text from RecusaCTeOS
// means there is no objection; otherwise that text is shown to the user. Excluir goes through the
// same check.
bool TForm_Cadastro_CTeOS::ValidaStatus() {
  // The status read with the record: the list may be older than a send from another workstation,
  // and an authorised document saved again would go back to not processed.
  std::string status = StatusLinha();
  if (CodigoLinha()) {
    TCTeOS atual;
    if (atual.Read(std::to_string(CodigoLinha())) && !atual.GetCampo("STATUS").IsEmptyOrNull())
      status = atual.GetCampo("STATUS").AsString();
  }
  const auto recusa = RecusaCTeOS(OperacaoCTeOS::Alteracao, status, 0);
  if (recusa.empty()) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

bool TForm_Cadastro_CTeOS::InutilizarNumeracao(int numero, int serie) { return TCteOSUtils().Inutilizar(numero, serie); }

bool TForm_Cadastro_CTeOS::Excluir() {
  SetStatus(QStringLiteral("Excluindo"));
  // The destructor puts the status text back on every way out, including the refusals and the
  // exceptions, so no return below needs to do it.
  struct Volta {
    TForm_Cadastro_CTeOS* j;
    ~Volta() { j->SetStatus(QStringLiteral("Sem Operação")); }
  } volta{this};
  // The selected row is tested first, so the question is not asked when there is nothing to
  // delete.
  if (!CodigoLinha() || !API::Mensagem("Confirma Exclusão?", TmConfirma)) return false;
  if (!ValidaStatus()) return false;
  const int serie = qv::text::Estreito<int>(qv::data::ParseNumero(TxtDe(cdsPesquisa, "SERIE")).value_or(1), "SERIE");
  const int numero = qv::text::Estreito<int>(IntDe(cdsPesquisa, "NUMERO"), "NUMERO");
  // This gives the number the series would use next. If it is 58, document 57 is the last one, as
  // 57 + 1 is not below 58, and is deleted directly. Document 40 gives 41, which is below 58, so
  // its number must be voided first.
  const auto seguinte = TCTeOS::GeraSerieNumero(serie);
  // Only the last number of a series goes without a trace; an earlier one is voided first.
  if (seguinte.size() > 1 && numero + 1 < seguinte[1]) {
    if (!API::Mensagem("Para exclusão deste Cte é necessário a Inutilização\r\nDeseja inutilizar a numeração desse CT-e?",
                       TmConfirma))
      return false;
    // A voiding that did not succeed stops the deletion, otherwise the document would be gone and
    // its number left as an unexplained gap.
    if (!InutilizarNumeracao(numero, serie)) return false;
  }
  const auto codigo = CodigoLinha();
  TCTeOS os;
  // The record is read in full before it is deleted, and a document that vanished in the meantime,
  // for instance deleted elsewhere, ends in an error instead of a silent success.
  if (!os.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado");
  os.Apagar();
  // The search runs again so the deleted row leaves the list.
  Pesquisar();
  return true;
}

// Adjusts the window to the company's tax regime and the document's type. It reads TIPOCTE from
// the row, so it must run after the type is set, as it does in Inserindo and Editando.
void TForm_Cadastro_CTeOS::ConfiguraCampos() {
  const bool simples = EmpresaSimples();
  for (const char* n : {"edtBCICMS", "edtAliquotaICMS"})
    if (auto* w = findChild<QLineEdit*>(QString::fromLatin1(n))) w->setReadOnly(simples);
  for (const char* n : {"lcbCST", "lcbCSTOrigem"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(!simples);
  // This flag also goes into the ICMS calculation, so it must agree with the read-only state of
  // the two editors above. AplicaCST changes both together later.
  bcEditavel_ = !simples;
  grupoPisCofins_->setVisible(!simples);
  const auto tipo = IntDe(cdsDados, "TIPOCTE");
  // Types 2 and 3 share this tab and each sees its own group. A complementary document, type 1,
  // gets neither the tab nor the insurance group, and its CFOP is locked below.
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(abaSubstituto_), tipo == 2 || tipo == 3);
  grupoAnulacao_->setVisible(tipo == 2);
  grupoSubstituicao_->setVisible(tipo == 3);
  grupoSeguro_->setVisible(tipo == 0 || tipo == 2 || tipo == 3);
  if (auto* w = findChild<QWidget*>(QStringLiteral("lcbCFOP"))) w->setEnabled(tipo == 0 || tipo == 2 || tipo == 3);
}

void TForm_Cadastro_CTeOS::MostraCfop() {
  const auto codigo = IntDe(cdsDados, "CODCFOP");
  // The text starts empty and is set in any case, so the hint of the previous CFOP disappears when
  // the new code is zero or not found.
  QString dica;
  if (codigo != 0 && cdsCfop_.Active() && cdsCfop_.Locate("CODIGO", {Variant(codigo)}))
    dica = QStr(TxtDe(cdsCfop_, "TEXTO"));
  infoCfop_->setToolTip(dica);
}

// ---- values and taxes ----

void TForm_Cadastro_CTeOS::CalculaValorTotal() { qv::cte::CalculaValorTotal(cdsDados, cdsValores); }
// IBS and CBS are worked out after ICMS so that they start from the values this calculation has
// just written to the row.
void TForm_Cadastro_CTeOS::CalculaICMS() {
  CalculaICMSCTeOS(cdsDados, bcEditavel_);
  CalculaIbsCbs();
}
void TForm_Cadastro_CTeOS::CalculaPis() { CalculaPisCTeOS(cdsDados, !EmpresaSimples()); }
void TForm_Cadastro_CTeOS::CalculaCofins() { CalculaCofinsCTeOS(cdsDados, !EmpresaSimples()); }
void TForm_Cadastro_CTeOS::CalculaPisCofins() {
  CalculaPis();
  CalculaCofins();
  CalculaIbsCbs();
}
void TForm_Cadastro_CTeOS::CalculaIbsCbs() {
  ContextoIbsCbsCTe c;
  // The regime comes from the window and not from a new read of the company, so Inserindo or
  // Editando must have set it before any calculation.
  c.tipoImposto = tipoImposto_;
  c.os = true;
  c.tabela = qv::nfe::TabelasIbsCbs();
  CalculaIbsCbsCTe(LinhaDe(cdsDados), c);
}
void TForm_Cadastro_CTeOS::CalculaINSS() { CalculaINSSCTeOS(cdsDados); }
// The two percentages are read from the configuration at each call, so a change made there applies
// from the next recalculation on.
void TForm_Cadastro_CTeOS::CalculaValorTributos() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCTEOS);
  CalculaValorTributosCTeOS(cdsDados, cfg.CTeOS().perimpostofederal(), cfg.CTeOS().perimpostoestadual());
}

void TForm_Cadastro_CTeOS::AplicaCST() {
  // The normal labels are restored first, so moving away from a CST with retained tax does not
  // leave its wording behind.
  rotuloBase_->setText(QStringLiteral("Base de Cálculo"));
  rotuloValorIcms_->setText(QStringLiteral("Valor ICMS"));
  // For a company in this regime the ICMS fields are locked by ConfiguraCampos, so the CST must
  // not open them again or change the values.
  if (EmpresaSimples()) return;
  const auto chave = IntDe(cdsDados, "CST");
  int cst = -1;
  if (cdsCst_.Active() && cdsCst_.Locate("CODIGO", {Variant(chave)})) {
    const std::string texto = TxtDe(cdsCst_, "TEXTO");
    // The field CST holds the table's internal code, so the tax code itself is read from the start
    // of the text: one beginning with "60 " gives 60. Without a space the whole text is tried, and
    // anything that is not a number stays -1, as when the row is not found.
    cst = qv::text::LeInteiro<int>(texto.substr(0, texto.find(' '))).value_or(-1);
  }
  const auto e = AplicaCSTCTeOS(cdsDados, cst, bcEditavel_);
  // The answer is kept in the flag as well as applied to the editors, because CalculaICMS passes
  // the flag on long after this choice was made.
  bcEditavel_ = e.bcEditavel;
  for (const char* n : {"edtBCICMS", "edtAliquotaICMS"})
    if (auto* w = findChild<QLineEdit*>(QString::fromLatin1(n))) w->setReadOnly(!e.bcEditavel);
  if (e.retido) {
    rotuloBase_->setText(QStringLiteral("Base de Cálculo ST Retido"));
    rotuloValorIcms_->setText(QStringLiteral("Valor ICMS ST Retido"));
  }
}

bool TForm_Cadastro_CTeOS::ValidaValores() {
  // Old marks are cleared first, and both fields are checked before returning, so the user sees
  // everything that is missing at once.
  MarcaVazio(edValorValor_, false);
  MarcaVazio(edValorNome_, false);
  const QString valor = edValorValor_->text().trimmed();
  const bool semValor = valor.isEmpty() || valor == QStringLiteral("0,00");
  const bool semNome = edValorNome_->text().trimmed().isEmpty();
  if (semNome) MarcaVazio(edValorNome_, true);
  if (semValor) MarcaVazio(edValorValor_, true);
  return !semValor && !semNome;
}

void TForm_Cadastro_CTeOS::GravaValor() {
  if (!ValidaValores()) return;
  cdsValores.Append();
  PoeEm(cdsValores, "NOME", Variant(qv::text::Maiusculas(StdStr(edValorNome_->text().trimmed()))));
  // The text is in Brazilian form, so "12,5" becomes 12.5. Text that cannot be read as a number is
  // stored as zero.
  PoeEm(cdsValores, "VALOR", Variant(qv::data::ParseNumero(StdStr(edValorValor_->text().trimmed())).value_or(0.0)));
  cdsValores.Post();
  edValorValor_->clear();
  edValorNome_->setFocus();
  // The description stays in its box but selected, so typing the next one replaces it.
  // GravaValorDigitado therefore does not treat a description without a value as something left
  // unsaved.
  edValorNome_->selectAll();
  // The total is worked out from cdsValores, so the new row has to be posted before this call.
  CalculaValorTotal();
}

void TForm_Cadastro_CTeOS::ExcluiValor() {
  if (!cdsValores.Active() || cdsValores.IsEmpty()) return;
  cdsValores.Delete();
  CalculaValorTotal();
}

void TForm_Cadastro_CTeOS::AdicionaPercurso() {
  // The focus returns to the combo however the method ends, also after the message about a
  // repeated state, so several states can be added in a row.
  struct Foco {
    QComboBox* c;
    ~Foco() { c->setFocus(); }
  } foco{cbUF_};
  if (cbUF_->currentIndex() < 0 || !cdsEstado_.Active()) return;
  const Variant codigo(static_cast<std::int64_t>(cbUF_->currentData().toLongLong()));
  // Besides checking that the state exists, this moves cdsEstado_ to its row, from which the
  // abbreviation and the name are read below.
  if (!cdsEstado_.Locate("CODIGO", {codigo})) return;
  const std::string uf(qv::text::Apara(TxtDe(cdsEstado_, "UF")));
  // A state may appear once in the route. The abbreviation is trimmed before it is compared and
  // stored, as padding from the table would make the same state look different.
  if (!cdsPercurso.IsEmpty() && cdsPercurso.Locate("UF", {Variant(uf)})) {
    API::Mensagem("UF já Inserida!", TmAviso);
    return;
  }
  cdsPercurso.Append();
  PoeEm(cdsPercurso, "CODUF", codigo);
  PoeEm(cdsPercurso, "UF", Variant(uf));
  PoeEm(cdsPercurso, "DESCRICAOUF", Variant(TxtDe(cdsEstado_, CampoNomeEstado(cdsEstado_))));
  cdsPercurso.Post();
}

void TForm_Cadastro_CTeOS::ExcluiPercurso() {
  if (cdsPercurso.Active() && !cdsPercurso.IsEmpty()) cdsPercurso.Delete();
}

// ---- look-ups ----

void TForm_Cadastro_CTeOS::PesquisaLocalColeta(const std::string& v, bool b) { PesquisaLocal(true, v, b); }
void TForm_Cadastro_CTeOS::PesquisaLocalEntrega(const std::string& v, bool b) { PesquisaLocal(false, v, b); }

void TForm_Cadastro_CTeOS::PesquisaLocal(bool coleta, const std::string& pValor, bool pBotao) {
  const char* campoMun = coleta ? "CODMUNINI" : "CODMUNFIM";
  const char* campoNome = coleta ? "NOMEMUNINI" : "NOMEMUNFIM";
  EditaSeNao(cdsDados);
  // Both fields are cleared before the search, so if nothing is chosen the place is left empty and
  // the old name cannot stay beside a code that was not accepted.
  PoeEm(cdsDados, campoMun, Variant());
  PoeEm(cdsDados, campoNome, Variant(""));
  Variant codigo, nome;
  if (!EscolheMunicipio(cdsMunicipio_, pValor, pBotao, codigo, nome)) return;
  PoeEm(cdsDados, campoMun, codigo);
  PoeEm(cdsDados, campoNome, nome);
}

void TForm_Cadastro_CTeOS::PesquisaTomador(const std::string& pValor, bool pBotao) {
  // Text that is not a whole number becomes 0, and the search then decides what to do without a
  // code.
  const auto codigo = qv::text::LeInteiro<std::int64_t>(pValor).value_or(0);
  // Sender, recipient, dispatcher, receiver and payer are whoever they are, customers or not.
  auto pessoa = gui::TPesquisa::PesquisaPessoaCodigo("", codigo, pBotao);
  // Giving up the search leaves the current taker untouched, unlike PesquisaLocal, which has
  // cleared its fields by then.
  if (!pessoa) return;
  EditaSeNao(cdsDados);
  // Two codes are kept: CODTOMADOR takes the person's CODIGO, while CODEXTOMADOR takes the
  // external code, the one shown and typed in the window.
  PoeEm(cdsDados, "CODTOMADOR", pessoa->GetCampo("CODIGO"));
  PoeEm(cdsDados, "CODEXTOMADOR", pessoa->GetCampo("CODIGOEXTERNO"));
  PoeEm(cdsDados, "NOMETOMADOR", pessoa->GetCampo("NOME"));
}

void TForm_Cadastro_CTeOS::PesquisaVeiculo(const std::string& pValor, bool pBotao) {
  // The vehicle is the fleet's class, which sits above the freight documents: the fleet installs it.
  const auto novoVeiculo = [] { return qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria(); };
  std::unique_ptr<qv::core::TClasseBase> veiculo;
  if (!pBotao) {
    auto porPlaca = novoVeiculo();
    // The plate is compared in upper case because this method is also called with the configured
    // plate, which does not pass through the editor's mask.
    porPlaca->SetFiltro("PLACA", qv::core::tcIgual, Variant(qv::text::Maiusculas(pValor)));
    auto achados = porPlaca->BDToList();
    if (!achados.empty()) {
      veiculo = novoVeiculo();
      // The list serves only to find the code; the vehicle itself is read again by it. If that
      // read fails the pointer is dropped, so the picker opens instead of an empty vehicle being
      // used.
      if (!veiculo->Read(achados.front()->GetCampo("CODIGO").AsString())) veiculo.reset();
    }
  }
  // The picker serves both the button and a typed plate that was not found. If it is closed
  // without a choice, the document keeps the vehicle it had, since nothing is written before this
  // point.
  if (!veiculo) veiculo = gui::TPesquisa::PesquisaClasse(novoVeiculo());
  if (!veiculo) return;
  EditaSeNao(cdsDados);
  PoeEm(cdsDados, "CODVEICULO", veiculo->GetCampo("CODIGO"));
  PoeEm(cdsDados, "CODEXVEICULO", veiculo->GetCampo("CODIGOEXTERNO"));
  PoeEm(cdsDados, "PLACA", veiculo->GetCampo("PLACA"));
  PoeEm(cdsDados, "NOMEVEICULO", veiculo->GetCampo("DESCRICAO"));
}

}  // namespace qv::cte
