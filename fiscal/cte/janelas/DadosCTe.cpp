// The data tabs of the CT-e window: the header and its parties and places, the documents carried,
// the cargo, the values and taxes, the defaults of a new document, the two save checks and the
// lists written with the record.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/modelo/CamposPartesCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fiscal/cte/modelo/IbsCbsCTe.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

#include <array>
#include <vector>

namespace qv::cte {

using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;
namespace gui = qv::core::gui;
using namespace qv::cte::editores;

namespace {

// The five parties, in the order of their sub-tabs; the last one has no check box.
struct Parte {
  const char* sufixo;  // names the party's widgets; its fields come whole from `campos`
  const qv::cte::campos::ParteCTe* campos;
  const char* aba;
  const char* caixa;
  const char* editor;
  bool municipio;  // the party's municipality code is copied too
};
namespace cc = qv::cte::campos;
// The position in this table is the party number used throughout the window: possui_,
// codigoParte_, the Pesquisa methods and the first five tabs of pcPartes share it, so moving a
// line means moving all of them. The null caption of the last line is what makes MontaParte skip
// its check box.
constexpr Parte kPartes[] = {
    {"REMETENTE", &cc::kRemetente, "Remetente", "Possui Remetente", "edtCodRemetente", true},
    {"DESTINATARIO", &cc::kDestinatario, "Destinatário", "Possui Destinatário", "edtCodDestinatario", true},
    {"EXPEDIDOR", &cc::kExpedidor, "Expedidor", "Possui Expedidor", "edtCodExpedidor", true},
    {"RECEBEDOR", &cc::kRecebedor, "Recebedor", "Possui Recebedor", "edtCodRecebedor", false},
    {"TOMADOR4", &cc::kTomador4, "Tomador Outros", nullptr, "edtCodTomador4", false}};
// kTomador4 is used as a tab position in pcPartes as well as an index here. That holds because
// MontaDados adds the five party tabs before the others.
constexpr int kRemetente = 0, kDestinatario = 1, kTomador4 = 4;

}  // namespace

// Fills the code and text lists behind the combo boxes. It has to run before the pages are built,
// since MontaMercadoria walks cdsUnidade_ once to copy its units into a plain combo box.
void TForm_Cadastro_CTe::CarregaTabelas() {
  ListaFixa(cdsTipoServico_, {{0, "Normal"}, {1, "Subcontratação"}, {2, "Redespacho"}, {3, "Redespacho Intermediário"}});
  // These codes are not the party numbers of kPartes: the recipient is taker 3 but party 1, the
  // dispatcher taker 1 but party 2, the receiver taker 2 but party 3. Only the sender (0) and the
  // others (4) coincide.
  ListaFixa(cdsTomador_, {{0, "Remetente"}, {1, "Expedidor"}, {2, "Recebedor"}, {3, "Destinatário"}, {4, "Outros"}});
  // Modal 3 is the value tested elsewhere for the waterway rules: freight by percentage, the
  // vessel's required fields and the lists InsereItem keeps.
  ListaFixa(cdsModal_, {{1, "Rodoviário"}, {3, "Aquaviário"}});
  // The purpose read from the document's kind; a voided number (4) reads as a normal one.
  ListaFixa(cdsFinalidade_,
            {{0, "Normal"}, {1, "Complementar"}, {2, "Anulação de Valores"}, {3, "Substituição"}, {4, "Normal"}});
  ListaFixa(cdsTipoData_, {{0, "Sem data definida"}, {1, "Na Data"}, {2, "Até a Data"}, {3, "A partir da Data"},
                           {4, "No período"}});
  ListaFixa(cdsTipoHora_, {{0, "Sem horário definido"}, {1, "No horário"}, {2, "Até o horário"},
                           {3, "A partir do horário"}, {4, "No intervalo de tempo"}});
  ListaFixa(cdsUnidade_, {{0, "Metro(s) cúbico(s)"}, {1, "Quilo(s)"}, {2, "Tonelada(s)"}, {3, "Unidade(s)"},
                          {4, "Litro(s)"}, {5, "Milhões de BTU"}});
  ListaClassificacoes(cdsClassTrib_, "CTe");
  ListaAuxiliar(cdsCst_, "CST", {"CST"});
  ListaAuxiliar(cdsCstOrigem_, "CSTORIGEM", {"ORIGEM"});
  ListaAuxiliar(cdsCstPis_, "CSTPIS", {"CST", "CSTPIS"});
  ListaAuxiliar(cdsCstCofins_, "CSTCOFINS", {"CST", "CSTCOFINS"});
  ListaCfop(cdsCfop_, false);
}

// Builds the data pages from top to bottom: lists, header grid, party tabs, then the remaining
// pages. The editors made by Ligado and Combo are bound to a field by name, so values reach them
// through the data sets, while ConfiguraCampos later decides what shows and what is enabled.
void TForm_Cadastro_CTe::MontaDados() {
  cte_->CriaListas();
  CarregaTabelas();
  auto* pagina = PaginaDados();
  auto* v = new QVBoxLayout(pagina);
  auto* g = new QGridLayout;
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  g->addWidget(rotulo("Chave de Acesso"), 0, 0);
  g->addWidget(Ligado<gui::DbEdit>("edtChave", cdsDados, "CHAVE", true), 0, 1, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);
  g->addWidget(rotulo("Número"), 0, 4);
  g->addWidget(Ligado<gui::DbNumberEdit>("edtNumero", cdsDados, "NUMERO", true), 0, 5);
  g->addWidget(rotulo("Modelo"), 1, 0);
  g->addWidget(Ligado<gui::DbNumberEdit>("edtModelo", cdsDados, "MODELO", true), 1, 1);
  g->addWidget(rotulo("Série"), 1, 2);
  edSerie_ = Ligado<gui::DbNumberEdit>("edtSerie", cdsDados, "SERIE");
  g->addWidget(edSerie_, 1, 3);
  g->addWidget(rotulo("Emissão"), 1, 4);
  g->addWidget(Ligado<gui::DbDateEdit>("edtEmissao", cdsDados, "DATAHORAEMISAO"), 1, 5);
  // The CFOP's long descriptions read whole across the line.
  g->addWidget(rotulo("CFOP"), 2, 0);
  g->addWidget(Combo("lcbCFOP", cdsDados, "CODCFOP", cdsCfop_), 2, 1, 1, 5);
  g->addWidget(rotulo("Tipo de Serviço"), 3, 4);
  auto* servico = Combo("lcbTipoServico", cdsDados, "TIPOSERVICO", cdsTipoServico_);
  // Previous transport documents belong to subcontracting and redispatch only.
  connect(servico, &QComboBox::activated, this, [this] {
    const bool anteriores = IntDe(cdsDados, "TIPOSERVICO") != 0;
    if (!anteriores) {
      // Going back to kind 0 discards the previous documents at once, first a row still open and
      // then the posted ones. Choosing another kind afterwards starts from an empty list.
      if (EmEdicao(&cdsDocAnteriores)) cdsDocAnteriores.Cancel();
      cdsDocAnteriores.EmptyDataSet();
    }
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("pcDocumentos")))
      abas->setTabVisible(abas->indexOf(findChild<QWidget*>(QStringLiteral("tsDocAnteriores"))), anteriores);
    MostraModal();
  });
  g->addWidget(servico, 3, 5);
  g->addWidget(rotulo("Tomador"), 3, 0);
  auto* tomador = Combo("lcbTomador", cdsDados, "TOMADORSERVICO", cdsTomador_);
  // A substitute may change its taker only when the user says so: the flag stands beside the taker.
  auto* alteraTomador = gui::EditorLigado<gui::DbCheckBox>("chkIndicaAlteracaoTomador", cdsDados, "INDALTERATOMADOR");
  alteraTomador->setText(QStringLiteral("Indica Alteração Tomador"));
  // ConfiguraCampos reads this box back: for a substitute, lcbTomador is enabled only while it is
  // ticked.
  connect(alteraTomador, &QCheckBox::clicked, this, [this] { ConfiguraCampos(); });
  auto* linhaTomador = new QHBoxLayout;
  linhaTomador->addWidget(tomador, 1);
  linhaTomador->addWidget(alteraTomador);
  g->addLayout(linhaTomador, 3, 1);
  g->addWidget(rotulo("Modal"), 3, 2);
  auto* modal = Combo("lcbModal", cdsDados, "MODAL", cdsModal_);
  g->addWidget(modal, 3, 3);
  connect(modal, &QComboBox::activated, this, [this] {
    qv::ui::guarded([&] {
      MostraModal();
      // Changing to the waterway can bring the percentage freight into force. It is worked out
      // only while the header is being edited, because it writes VALORFRETE and the values derived
      // from it.
      if (EmEdicao(&cdsDados)) FretePorPercentual();
    });
  });
  g->addWidget(rotulo("Finalidade da Emissão"), 4, 0);
  auto* finalidade = Combo("lcbFinalidade", cdsDados, "TIPOCTE", cdsFinalidade_);
  // The user never picks the purpose here. Inserindo and PreparaComplemento write TIPOCTE, and the
  // combo only shows it.
  finalidade->setEnabled(false);
  g->addWidget(finalidade, 4, 1);
  v->addLayout(g);
  // The two long captions on a line of their own, so the columns above stay narrow.
  auto* caracteristicas = new QHBoxLayout;
  caracteristicas->addWidget(rotulo("Característica adicional do transporte"));
  caracteristicas->addWidget(Ligado<gui::DbEdit>("edtCaracTransporte", cdsDados, "CARACADDTRASNPORTE"), 1);
  caracteristicas->addWidget(rotulo("Característica adicional do serviço"));
  caracteristicas->addWidget(Ligado<gui::DbEdit>("edtCaracServico", cdsDados, "CARACADDSERVICO"), 1);
  v->addLayout(caracteristicas);
  // The document a complement completes, picked among the authorised ones.
  auto* original = new QGroupBox(QStringLiteral("CT-e Original"));
  original->setObjectName(QStringLiteral("gbCteOriginal"));
  auto* ho = new QHBoxLayout(original);
  auto* numeroOriginal = Ligado<gui::DbEdit>("edtNumeroCteVinculado", cdsDados, "NUMEROCTEVINCULADO");
  SoDigitos(numeroOriginal);
  auto* botaoOriginal = Botao("edtNumeroCteVinculadoBotao", "...");
  ho->addWidget(numeroOriginal);
  ho->addWidget(botaoOriginal);
  ho->addWidget(Ligado<gui::DbEdit>("edtChaveCteVinculado", cdsDados, "CHAVECTEVINCULADO", true), 1);
  v->addWidget(original);
  // Enter in the number and a click on the button open the same list of authorised documents with
  // an empty code. The search by number belongs to callers that pass pBotao as false.
  for (auto* origem : {static_cast<QObject*>(numeroOriginal), static_cast<QObject*>(botaoOriginal)}) {
    const auto abre = [this] { qv::ui::guarded([this] { PesquisaCteVinculado({}, true); }); };
    if (auto* e = qobject_cast<QLineEdit*>(origem)) connect(e, &QLineEdit::returnPressed, this, abre);
    else connect(static_cast<QPushButton*>(origem), &QPushButton::clicked, this, abre);
  }

  abasPartes_ = new QTabWidget;
  abasPartes_->setObjectName(QStringLiteral("pcPartes"));
  // The parties go in first so that tab i is party i. The tabs added after them are looked up by
  // object name instead.
  for (int i = 0; i < 5; ++i) MontaParte(abasPartes_, i);
  abasPartes_->addTab(MontaEntrega(), QStringLiteral("Dados da Entrega"));
  MontaRetiradaSubstituicaoAnulacao();
  v->addWidget(abasPartes_, 1);

  auto* documentos = new QWidget;
  documentos->setObjectName(QStringLiteral("tsDocumentosVinculados"));
  // The page joins the tab widget before its content is built, because MontaDocumentos looks for
  // its own editors with findChild, which sees only widgets already placed under the window.
  PaginasDados()->addTab(documentos, QStringLiteral("Documentos Vinculados"));
  MontaDocumentos(documentos);
  auto* valores = new QWidget;
  valores->setObjectName(QStringLiteral("tsValores"));
  PaginasDados()->addTab(valores, QStringLiteral("Valores do CTe"));
  MontaValores(valores);
  // The page gets the recalculation as a callback, because the tax kind and the tables it depends
  // on are supplied by this window in CalculaIbsCbs.
  PaginasDados()->addTab(AbaIbsCbs(cdsDados, cdsClassTrib_, [this] { CalculaIbsCbs(); }), QStringLiteral("IBS / CBS"));
  auto* mercadoria = new QWidget;
  mercadoria->setObjectName(QStringLiteral("tsMercadoria"));
  PaginasDados()->addTab(mercadoria, QStringLiteral("Mercadoria"));
  MontaMercadoria(mercadoria);
  auto* aquaviario = new QWidget;
  aquaviario->setObjectName(QStringLiteral("tsModalAquaviario"));
  PaginasDados()->addTab(aquaviario, QString::fromUtf8("Modal Aquaviário"));
  MontaAquaviario(aquaviario);
  auto* obs = new QWidget;
  obs->setObjectName(QStringLiteral("tsObservacoes"));
  auto* vo = new QVBoxLayout(obs);
  vo->addWidget(rotulo("Observações Gerais:"));
  vo->addWidget(Ligado<gui::DbMemo>("mmoObsGeral", cdsDados, "OBSGERAL"), 1);
  PaginasDados()->addTab(obs, QStringLiteral("Observações"));

  connect(tomador, &QComboBox::activated, this, [this] {
    // The two fours differ in meaning: kTomador4 is the tab's position, the other is the taker
    // code "Outros".
    abasPartes_->setTabVisible(kTomador4, IntDe(cdsDados, "TOMADORSERVICO") == 4);
  });
}

// The delivery tab: the places of collection and delivery and the forecasts of date and time, whose
// kinds decide which editors show.
QWidget* TForm_Cadastro_CTe::MontaEntrega() {
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  auto* entrega = new QWidget;
  entrega->setObjectName(QStringLiteral("tsDadosEntrega"));
  auto* ge = new QGridLayout(entrega);
  const struct {
    const char* rotulo;
    const char* editor;
    const char* codigo;
    const char* nome;
    bool coleta;
  } kLocais[] = {{"Local de coleta", "edtCodMunIni", "CODMUNINI", "NOMEMUNINI", true},
                 {"Local de entrega", "edtCodMunFim", "CODMUNFIM", "NOMEMUNFIM", false}};
  // Running row of the grid, shared by the two places and the two forecasts below, which the
  // previsao lambda advances by reference.
  int linha = 0;
  for (const auto& l : kLocais) {
    auto* codigo = Ligado<gui::DbEdit>(l.editor, cdsDados, l.codigo);
    SoDigitos(codigo);
    auto* botao = new QPushButton(QStringLiteral("..."));
    botao->setObjectName(QString::fromLatin1(l.editor) + QStringLiteral("Botao"));
    ge->addWidget(rotulo(l.rotulo), linha, 0);
    ge->addWidget(codigo, linha, 1);
    ge->addWidget(botao, linha, 2);
    ge->addWidget(Ligado<gui::DbEdit>((std::string(l.editor) + "Nome").c_str(), cdsDados, l.nome, true), linha, 3);
    // The flag is copied because the handlers outlive kLocais, which is a local of this method; a
    // reference to the loop's element would dangle once the tab is built.
    const bool coleta = l.coleta;
    // An empty code is ignored on purpose of the search itself: PesquisaLocal starts by zeroing
    // the place, so leaving a blank field would otherwise wipe a place already chosen.
    qv::core::gui::AoInformarCodigo(codigo, [this, codigo, coleta] {
      if (!codigo->text().trimmed().isEmpty()) PesquisaLocal(coleta, StdStr(codigo->text().trimmed()), false);
    });
    connect(botao, &QPushButton::clicked, this, [this, coleta] { qv::ui::guarded([&] { PesquisaLocal(coleta, {}, true); }); });
    ++linha;
  }
  // The forecasts of date and of time: a kind, and the first and last editors the kind asks for.
  struct Previsao {
    const char* campo;
    QWidget* editores[4];  // label and editor of the start, label and editor of the end
  };
  // Lays out one forecast on one row, the caption and kind in columns 0 and 1 and the four start
  // and end widgets in columns 2 to 5, and returns what mostraPrevisao_ needs to show or hide
  // them.
  const auto previsao = [&](const char* titulo, QComboBox* tipo, const char* campo, QWidget* inicio, QWidget* fim) {
    ge->addWidget(rotulo(titulo), linha, 0);
    ge->addWidget(tipo, linha, 1);
    Previsao p{campo, {rotulo("Inicial"), inicio, rotulo("Final"), fim}};
    for (int i = 0; i < 4; ++i) ge->addWidget(p.editores[i], linha, 2 + i);
    ++linha;
    return p;
  };
  auto* tipoData = Combo("lcbTipoData", cdsDados, "TIPODATAPERIODO", cdsTipoData_);
  auto* tipoHora = Combo("lcbTipoHora", cdsDados, "TIPOHORA", cdsTipoHora_);
  // The elements of a braced list are evaluated in order, so the date forecast takes the first row
  // and the time forecast the next.
  const Previsao previsoes[] = {
      previsao("Previsão de Data", tipoData, "TIPODATAPERIODO",
               Ligado<gui::DbDateEdit>("edtDataInicio", cdsDados, "DATAINICIO"),
               Ligado<gui::DbDateEdit>("edtDataFim", cdsDados, "DATAFIM")),
      previsao("Previsão de Hora", tipoHora, "TIPOHORA", Ligado<gui::DbTimeEdit>("edtHoraInicial", cdsDados, "HORAINICIAL"),
               Ligado<gui::DbTimeEdit>("edtHoraFinal", cdsDados, "HORAFINAL"))};
  // previsao leaves linha one past the last row. Stepping back makes linha + 1 below the first
  // empty row: the places use 0 and 1, the forecasts 2 and 3, and row 4 takes the spare height.
  --linha;
  // The kind of forecast decides which dates (and times) it has, the dates starting today.
  mostraPrevisao_ = [this, p = std::vector<Previsao>(std::begin(previsoes), std::end(previsoes))] {
    for (const auto& x : p) {
      const auto tipo = IntDe(cdsDados, x.campo);
      // The start shows for every kind but 0, the end only for kind 4. With kind 2, "Até a Data",
      // the single date therefore sits in the start field, although it is a limit.
      for (int i = 0; i < 4; ++i) x.editores[i]->setVisible(i < 2 ? tipo != 0 : tipo == 4);
    }
  };
  // Changing the kind of time only shows and hides editors; unlike the date below, it neither
  // proposes nor clears values.
  connect(tipoHora, &QComboBox::activated, this, [this] { qv::ui::guarded([&] { mostraPrevisao_(); }); });
  connect(tipoData, &QComboBox::activated, this, [this] {
    qv::ui::guarded([&] {
      EditaSeNao(cdsDados);
      const auto tipo = IntDe(cdsDados, "TIPODATAPERIODO");
      const Variant hoje(qv::data::Date::Hoje());
      // Both dates are rewritten at each change of kind, so nothing typed for the former kind
      // survives: kind 0 empties both, 1 to 3 put today in the start and empty the end, and 4 puts
      // today in both.
      PoeEm(cdsDados, "DATAINICIO", tipo == 0 ? Variant() : hoje);
      PoeEm(cdsDados, "DATAFIM", tipo == 4 ? hoje : Variant());
      mostraPrevisao_();
    });
  });
  ge->setRowStretch(linha + 1, 1);
  return entrega;
}

// The tabs of the pickup's details and of the documents this one substitutes or annuls.
void TForm_Cadastro_CTe::MontaRetiradaSubstituicaoAnulacao() {
  auto* retirada = new QWidget;
  retirada->setObjectName(QStringLiteral("tsRetirada"));
  auto* fr = new QFormLayout(retirada);
  auto* detalhes = Ligado<gui::DbEdit>("edtDetRetirada", cdsDados, "DETRETIRADA");
  detalhes->setMaxLength(160);
  fr->addRow(QStringLiteral("Detalhes da retirada:"), detalhes);
  abasPartes_->addTab(retirada, QStringLiteral("Dados da Retirada"));

  // The document this one substitutes or annuls (both keys filled by the actions that start them).
  auto* substituicao = new QWidget;
  substituicao->setObjectName(QStringLiteral("tsSubstituicao"));
  auto* fs = new QFormLayout(substituicao);
  // These three keys live in cdsInfoContribuinte, which has its own list in the record
  // (ListInfContribuinte), while the annulled key further down is a field of the header.
  fs->addRow(QStringLiteral("Nota fiscal  / CT-e"), Ligado<gui::DbEdit>("edtChaveNFTomador", cdsInfoContribuinte, "CHAVENF"));
  fs->addRow(QStringLiteral("CTe"), Ligado<gui::DbEdit>("edtChaveCteTomador", cdsInfoContribuinte, "CHAVECTE", true));
  fs->addRow(QStringLiteral("Chave CT-e Substituído"),
             Ligado<gui::DbEdit>("edtChaveSubstituido", cdsInfoContribuinte, "CHAVECTESUBSTITUTO", true));
  abasPartes_->addTab(substituicao, QStringLiteral("Dados da Substituição"));
  auto* anulacao = new QWidget;
  anulacao->setObjectName(QStringLiteral("tsAnulacao"));
  auto* fa = new QFormLayout(anulacao);
  fa->addRow(QStringLiteral("Chave de Acesso do CTe a ser anulado"),
             Ligado<gui::DbEdit>("edtChaveAnulacao", cdsDados, "CHAVECTEANULACAO"));
  abasPartes_->addTab(anulacao, QStringLiteral("Dados Anulação"));
}

// Builds the tab of party i from its line in kPartes. The handlers capture the number and not the
// line, and it is the same number that PesquisaParte, LimpaParte and SelecionaEnderecoPessoa take.
void TForm_Cadastro_CTe::MontaParte(QTabWidget* abas, int i) {
  const Parte& p = kPartes[i];
  auto* aba = new QWidget;
  aba->setObjectName(QStringLiteral("ts") + QString::fromLatin1(p.sufixo));
  auto* g = new QGridLayout(aba);
  int linha = 0;
  // Without a check box the code moves up to row 0, and possui_[i] is not assigned here; code that
  // may meet the fifth party tests that pointer first.
  if (p.caixa) {
    possui_[i] = new QCheckBox(QString::fromUtf8(p.caixa));
    possui_[i]->setObjectName(QStringLiteral("chkPossui") + QString::fromLatin1(p.sufixo));
    g->addWidget(possui_[i], linha++, 0, 1, 2);
  }
  auto* codigo = Ligado<gui::DbEdit>(p.editor, cdsDados, p.campos->codigoExterno);
  SoDigitos(codigo);
  codigoParte_[i] = codigo;
  auto* botao = new QPushButton(QStringLiteral("..."));
  botao->setObjectName(QString::fromLatin1(p.editor) + QStringLiteral("Botao"));
  g->addWidget(new QLabel(QStringLiteral("Código")), linha, 0);
  g->addWidget(codigo, linha, 1);
  g->addWidget(botao, linha++, 2);
  // The fields shown are chosen through pointers to members of ParteCTe, so a single loop reads
  // each party's own field names for name, district, city, state and postal code.
  const struct {
    const char* qv::cte::campos::ParteCTe::*membro;
    const char* rotulo;
  } kMostra[] = {{&qv::cte::campos::ParteCTe::nome, "Nome"},
                 {&qv::cte::campos::ParteCTe::bairro, "Bairro"},
                 {&qv::cte::campos::ParteCTe::municipio, "Município"},
                 {&qv::cte::campos::ParteCTe::uf, "UF"},
                 {&qv::cte::campos::ParteCTe::cep, "CEP"}};
  for (const auto& m : kMostra) {
    // The field name also makes the editor's object name, "edt" followed by the field.
    const std::string campo = p.campos->*m.membro;
    g->addWidget(new QLabel(QString::fromUtf8(m.rotulo)), linha, 0);
    g->addWidget(Ligado<gui::DbEdit>(("edt" + campo).c_str(), cdsDados, campo.c_str(), true), linha++, 1, 1, 2);
  }
  auto* endereco = new QPushButton(QStringLiteral("Alterar Endereço"));
  endereco->setObjectName(QStringLiteral("btnAlterarEndereco") + QString::fromLatin1(p.sufixo));
  g->addWidget(endereco, linha++, 1);
  connect(endereco, &QPushButton::clicked, this, [this, i] { qv::ui::guarded([&] { SelecionaEnderecoPessoa(i); }); });
  g->setRowStretch(linha, 1);
  g->setColumnStretch(1, 1);
  abas->addTab(aba, QString::fromUtf8(p.aba));
  // A typed code searches directly; the button below passes an empty code and asks for the list.
  gui::AoInformarCodigo(codigo, [this, i, codigo] {
    if (!codigo->text().trimmed().isEmpty()) PesquisaParte(i, StdStr(codigo->text().trimmed()), false);
  });
  // Erasing the code clears the whole party. The test on the stored code keeps a blank field that
  // was merely visited from writing to the record.
  connect(codigo, &QLineEdit::editingFinished, this, [this, i, codigo] {
    if (codigo->text().trimmed().isEmpty() && IntDe(cdsDados, kPartes[i].campos->codigo) != 0) LimpaParte(i);
  });
  connect(botao, &QPushButton::clicked, this, [this, i] { qv::ui::guarded([&] { PesquisaParte(i, {}, true); }); });
  // Unticking empties the party's fields. Code that sets the box to match a record must therefore
  // block its signals, as AplicaParte, Inserindo and DepoisDeDeEditar do, or it would erase what
  // it has just loaded.
  if (possui_[i]) {
    connect(possui_[i], &QCheckBox::toggled, this, [this, i](bool on) {
      codigoParte_[i]->setEnabled(on);
      // LimpaParte writes to the current row, so it is called only when the header is open and has
      // one.
      if (!on && cdsDados.Active() && !cdsDados.IsEmpty()) LimpaParte(i);
    });
  }
}

namespace {

// One editor of a document list: its caption, object name, field and kind.
enum class Editor { Texto, Digitos, Numero, Data, Lista };
struct CampoLista {
  const char* rotulo;
  const char* nome;
  const char* campo;
  Editor editor;
};
// A document list of the tab "Documentos Vinculados": sub-tab, button suffix, document kind of the
// one-kind rule, the caption of its add button, its editors and grid columns.
struct DefLista {
  const char* aba;
  const char* titulo;
  const char* sufixo;
  // An empty kind exempts the list from the one-kind rule: the button that adds a row then skips
  // VerificaTipoDocumento.
  const char* tipo;
  const char* adicionar;
  std::vector<CampoLista> campos;
  std::vector<std::string> colunas;
};

// The lines follow the order of the data sets in MontaDocumentos, and the first must stay the
// NF-e, since index 0 gets the XML button. Several editor names are searched for by that method,
// among them edtDescricaoOutros, lcbTipoDocumentoOutros and edtCodEmissorAnterior, so renaming one
// here means renaming it there.
const DefLista kListasDocumentos[] = {
    {"tsNFe", "Nota Fiscal Eletrônica", "NFE", "NFE", "Adicionar Manual",
     {{"Chave NF-e", "edtChaveNFe", "CHAVENFE", Editor::Digitos},
      {"Peso", "edtPesoNFe", "PESO", Editor::Numero},
      {"Valor Total", "edtValorNFe", "VALORTOTAL", Editor::Numero},
      {"Data Prevista", "edtDataPrevistaNFe", "DATAPREVISTA", Editor::Data},
      {"PIN Suframa", "edtPinSuframaNFe", "PINSUFRAMA", Editor::Digitos}},
     {"CHAVENFE", "PESO", "VALORTOTAL"}},
    {"tsNF", "Nota Fiscal", "NF", "NF", "Adicionar",
     {{"Modelo", "lcbModeloNF", "MODELO", Editor::Lista},
      {"Série", "edtSerieNF", "SERIE", Editor::Texto},
      {"Número", "edtNumeroNF", "NUMERONF", Editor::Digitos},
      {"Emissão", "edtEmissaoNF", "DATAEMISSAO", Editor::Data},
      {"CFOP", "lcbCfopNF", "CODCFOP", Editor::Lista},
      {"Base ICMS", "edtBCNF", "VALORBC", Editor::Numero},
      {"Valor ICMS", "edtICMSNF", "VALORICMS", Editor::Numero},
      {"Base ICMS ST", "edtBCSTNF", "VALORBCST", Editor::Numero},
      {"Valor ICMS ST", "edtICMSSTNF", "VALORICMST", Editor::Numero},
      {"Valor Produtos", "edtProdutosNF", "VALORPRODUTOS", Editor::Numero},
      {"Valor Total", "edtValorNF", "VALORTOTAL", Editor::Numero},
      {"Peso", "edtPesoNF", "PESO", Editor::Numero},
      {"Romaneio", "edtRomaneioNF", "NUMEROROMANEIO", Editor::Texto},
      {"Pedido", "edtPedidoNF", "NUMEROPEDIDO", Editor::Texto},
      {"PIN Suframa", "edtPinSuframaNF", "PINSUFRAMA", Editor::Digitos}},
     {"SERIE", "NUMERONF", "DATAEMISSAO", "VALORTOTAL", "PESO"}},
    {"tsNFOutros", "Outros Documentos", "NFOutros", "NFOUTROS", "Adicionar",
     {{"Tipo Documento", "lcbTipoDocumentoOutros", "TIPODOCUMENTO", Editor::Lista},
      {"Descrição do Tipo Documento (Outros)", "edtDescricaoOutros", "DESCRICAO", Editor::Texto},
      {"Número", "edtNumeroOutros", "NUMERO", Editor::Texto},
      {"Emissão", "edtEmissaoOutros", "DATAEMISSAO", Editor::Data},
      {"Peso", "edtPesoOutros", "PESO", Editor::Numero},
      {"Valor Total", "edtValorOutros", "VALORTOTAL", Editor::Numero}},
     {"TIPODOCUMENTO", "NUMERO", "DATAEMISSAO", "VALORTOTAL", "PESO"}},
    {"tsDocAnteriores", "Documentos de Transporte Anterior", "TransAnt", "", "Adicionar",
     {{"Tipo Documento", "lcbTipoDocAnterior", "TIPODOCUMENTO", Editor::Lista},
      {"Chave", "edtChaveCTeAnterior", "CHAVECTE", Editor::Digitos},
      {"Série", "edtSerieAnterior", "SERIE", Editor::Digitos},
      {"Subsérie", "edtSubserieAnterior", "SUBSERIE", Editor::Digitos},
      {"Número", "edtNumeroAnterior", "NUMERO", Editor::Texto},
      {"Emissão", "edtEmissaoAnterior", "DATAEMISSAO", Editor::Data},
      {"Emissor", "edtCodEmissorAnterior", "CODIGOEXTERNO", Editor::Digitos},
      {"Nome", "edtNomeEmissorAnterior", "NOMEEMISSOR", Editor::Texto}},
     {"TIPODOCUMENTO", "CHAVECTE", "NUMERO", "NOMEEMISSOR"}},
};

}  // namespace

// Builds four sub-tabs with one loop: buttons, a group of editors and a grid over the same data
// set. Each sub-tab is either browsing or editing, and its mostra function switches between the
// two. A row reaches the list only through "Gravar", after the checks for its kind of document,
// and the cargo totals follow.
void TForm_Cadastro_CTe::MontaDocumentos(QWidget* aba) {
  ListaFixa(cdsModeloNF_, {{1, "01- Modelo 01/1A e Avulsa"}, {4, "04 -  Produtor "}});
  ListaFixa(cdsTipoDocOutros_, {{0, "CTRC"}, {1, "CTAC"}, {2, "ACT"}, {3, "NF Modelo 7"}, {4, "NF Modelo 27"},
                                {5, "Conhecimento Aéreo Nacional"}, {6, "CTMC"}, {7, "ATRE"},
                                {8, "DTA (Despacho de Trânsito Aduaneiro)"}, {9, "Conhecimento Aéreo Internacional"},
                                {10, "Conhecimento - Carta de Porte Internacional"}, {11, "Conhecimento Avulso"},
                                {12, "TIF (Transporte Internacional Ferroviário)"}, {99, "Outros"}});
  ListaAuxiliar(cdsCfopNF_, "CFOP", {"CFOP"});
  // Codes 7 to 12 mean the same as in the list above; 13, the CT-e, exists only here and is the
  // one identified by its key.
  ListaFixa(cdsTipoDocAnterior_, {{7, "ATRE"}, {8, "DTA (Despacho de Trânsito Aduaneiro)"},
                                  {9, "Conhecimento Aéreo Internacional"},
                                  {10, "Conhecimento - Carta de Porte Internacional"}, {11, "Conhecimento Avulso"},
                                  {12, "TIF (Transporte Internacional Ferroviário)"}, {13, "CT-e"}});
  auto* v = new QVBoxLayout(aba);
  auto* abas = new QTabWidget;
  abas->setObjectName(QStringLiteral("pcDocumentos"));
  v->addWidget(abas);
  // Position k pairs each data set with line k of kListasDocumentos.
  DataSet* listas[] = {&cdsNFeCte, &cdsNFCte, &cdsNFOutrosCte, &cdsDocAnteriores};
  for (int k = 0; k < 4; ++k) {
    const DefLista& d = kListasDocumentos[k];
    // ds refers to a member of the window and d to a static table, so the handlers below can keep
    // using the reference and its texts after this method has returned.
    DataSet& ds = *listas[k];
    auto* pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(d.aba));
    abas->addTab(pagina, QString::fromUtf8(d.titulo));
    auto* vn = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    const std::string suf = d.sufixo;
    auto* adicionar = Botao(("btnAdicionar" + suf).c_str(), d.adicionar);
    auto* alterar = Botao(("btnAlterar" + suf).c_str(), "Alterar");
    auto* gravar = Botao(("btnGravar" + suf).c_str(), "Gravar");
    auto* cancelar = Botao(("btnCancelar" + suf).c_str(), "Cancelar");
    auto* excluir = Botao(("btnExcluir" + suf).c_str(), "Excluir");
    botoes->addWidget(adicionar);
    if (k == 0) {
      auto* viaXml = Botao("btnAdicionarViaXML", "Adicionar via XML");
      viaXml->setToolTip(QStringLiteral("Importa uma ou várias XMLs de NFe"));
      botoes->addWidget(viaXml);
      connect(viaXml, &QPushButton::clicked, this, [this] {
        qv::ui::guarded([&] {
          // The 2 lets the user choose several files. The totals are worked out once, after the
          // last note is in the list.
          CapturaXmlNFe(2);
          CalculaTotalCarga();
        });
      });
    }
    for (auto* b : {alterar, gravar, cancelar, excluir}) botoes->addWidget(b);
    botoes->addStretch(1);
    vn->addLayout(botoes);
    auto* grupo = new QGroupBox;
    grupo->setObjectName(QStringLiteral("gb") + QString::fromLatin1(d.sufixo));
    // Two fields to a row, so the paper note's fifteen fit the window's height on a 640-pixel screen.
    auto* f = new QGridLayout(grupo);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);
    // Counts fields, not rows: field 5 goes to row 2, its caption in column 2 and its editor in
    // column 3.
    int posicao = 0;
    QWidget* primeiro = nullptr;
    QLabel* rotuloDescricao = nullptr;
    for (const auto& c : d.campos) {
      QWidget* e = nullptr;
      switch (c.editor) {
        case Editor::Texto: e = Ligado<gui::DbEdit>(c.nome, ds, c.campo); break;
        case Editor::Digitos: {
          auto* t = Ligado<gui::DbEdit>(c.nome, ds, c.campo);
          SoDigitos(t);
          e = t;
          break;
        }
        case Editor::Numero: e = Ligado<gui::DbNumberEdit>(c.nome, ds, c.campo); break;
        case Editor::Data: e = Ligado<gui::DbDateEdit>(c.nome, ds, c.campo); break;
        case Editor::Lista: {
          // The field name settles the list for the model and the CFOP. TIPODOCUMENTO occurs in
          // two data sets with different codes, so there the data set decides.
          DataSet& lista = std::string(c.campo) == "MODELO"    ? cdsModeloNF_
                           : std::string(c.campo) == "CODCFOP" ? cdsCfopNF_
                           : &ds == &cdsDocAnteriores          ? cdsTipoDocAnterior_
                                                               : cdsTipoDocOutros_;
          e = Combo(c.nome, ds, c.campo, lista);
          break;
        }
      }
      if (!primeiro) primeiro = e;
      auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo));
      // Besides the keyboard shortcut it offers, the buddy is how the description's handler below
      // gets from the caption to its editor.
      rotulo->setBuddy(e);
      if (std::string(c.nome) == "edtDescricaoOutros") rotuloDescricao = rotulo;
      f->addWidget(rotulo, posicao / 2, (posicao % 2) * 2);
      f->addWidget(e, posicao / 2, (posicao % 2) * 2 + 1);
      ++posicao;
    }
    vn->addWidget(grupo);
    if (&ds == &cdsDocAnteriores) {
      // The editor was made by the loop above and is already under the window, so it can be found
      // by name. Its code is searched among customers, whereas PesquisaParte passes no kind of
      // person.
      auto* emissor = findChild<QLineEdit*>(QStringLiteral("edtCodEmissorAnterior"));
      qv::core::gui::AoInformarCodigo(emissor, [this, emissor] {
        if (emissor->text().trimmed().isEmpty()) return;
        auto pessoa = gui::TPesquisa::PesquisaPessoaCodigo(
            "CLIENTE", qv::text::LeInteiro<std::int64_t>(StdStr(emissor->text())).value_or(0), false);
        if (pessoa) AplicaEmissorAnterior(*pessoa);
      });
    }
    // The grid's model is created inside modelos_, a member of the window, so that it lives as
    // long as the grid that shows it.
    modelos_.emplace_back();
    const std::string grade = "gr" + suf;
    auto* tabela = gui::GradeLeitura(grade.c_str(), ds, modelos_.back(), d.colunas);
    // An access key is read and compared whole: its column holds its 44 digits, not the first ten.
    if (d.colunas.front() == "CHAVENFE")
      tabela->setColumnWidth(0, tabela->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('0'))) + 16);
    vn->addWidget(tabela, 1);
    // The description names an "other" document only of type 99: it is asked for then, and hidden for
    // every other type.
    std::function<void()> descricao = [] {};
    // Only the list of other documents has this caption. The remaining lists keep the empty
    // function, which lets mostra call descricao without a test.
    if (rotuloDescricao) {
      descricao = [&ds, rotuloDescricao] {
        const bool outros = IntDe(ds, "TIPODOCUMENTO") == 99;
        rotuloDescricao->setVisible(outros);
        rotuloDescricao->buddy()->setVisible(outros);
      };
      connect(findChild<QComboBox*>(QStringLiteral("lcbTipoDocumentoOutros")), &QComboBox::activated, this,
              [descricao] { qv::ui::guarded(descricao); });
    }
    // Switches one sub-tab between browsing and editing. The grid is disabled while a row is open,
    // so the user cannot move to another row with the editors half filled.
    auto mostra = [this, grupo, suf, k, grade, descricao](bool editando) {
      grupo->setVisible(editando);
      descricao();
      // Lists other than the first contribute an empty name here. It must be skipped, because a
      // findChild with no name to match can return some unrelated button.
      for (const std::string n : {"btnAdicionar" + suf, "btnAlterar" + suf, "btnExcluir" + suf,
                                  std::string(k == 0 ? "btnAdicionarViaXML" : "")})
        if (auto* b = findChild<QPushButton*>(QStr(n)); b && !n.empty()) b->setVisible(!editando);
      for (const std::string n : {"btnGravar" + suf, "btnCancelar" + suf})
        if (auto* b = findChild<QPushButton*>(QStr(n))) b->setVisible(editando);
      if (auto* g = findChild<QTableView*>(QStr(grade))) g->setEnabled(!editando);
    };
    // Kept so that MostraEdicaoNFe can close the panels from outside, for example when the lists
    // are emptied.
    mostraEdicao_.push_back(mostra);
    mostra(false);
    const char* tipo = d.tipo;
    connect(adicionar, &QPushButton::clicked, this, [this, &ds, tipo, mostra, primeiro] {
      qv::ui::guarded([&] {
        if (*tipo) {
          // A row begun and never saved is dropped from the three kinds of note before
          // VerificaTipoDocumento receives them. Only insertions are cancelled; a row under
          // alteration stays open.
          for (DataSet* l : {&cdsNFCte, &cdsNFeCte, &cdsNFOutrosCte})
            if (l->State() == DataSetState::dsInsert) l->Cancel();
          VerificaTipoDocumento(tipo, cdsNFCte, cdsNFeCte, cdsNFOutrosCte);
        }
        ds.Append();
        // The usual choice is proposed for a new row: model 01 for a paper note, and in the next
        // line the CT-e for a previous document.
        if (&ds == &cdsNFCte) PoeEm(ds, "MODELO", Variant(1));
        if (&ds == &cdsDocAnteriores) PoeEm(ds, "TIPODOCUMENTO", Variant(13));
        mostra(true);
        if (primeiro) primeiro->setFocus();
      });
    });
    connect(alterar, &QPushButton::clicked, this, [&ds, mostra, primeiro] {
      if (ds.IsEmpty()) return;
      ds.Edit();
      mostra(true);
      if (primeiro) primeiro->setFocus();
    });
    connect(gravar, &QPushButton::clicked, this, [this, &ds, grupo, mostra] {
      qv::ui::guarded([&] {
        // The checks run from here to Post, and any refusal leaves the row open with its panel
        // visible, so the user corrects it in place.
        if (!EmEdicao(&ds)) return;
        if (&ds == &cdsNFeCte && !qv::core::API::ValidaChaveNFE(TxtDe(ds, "CHAVENFE")))
          throw qv::core::AppError("Chave Inválida\rVerifique a chave!");
        if (!API::Valida(grupo, ds)) return;
        // The description says what an "other" document is.
        if (&ds == &cdsNFOutrosCte && IntDe(ds, "TIPODOCUMENTO") == 99 && TxtDe(ds, "DESCRICAO").empty()) {
          MarcaVazio(findChild<QWidget*>(QStringLiteral("edtDescricaoOutros")), true);
          return;
        }
        // A previous CT-e is named by its key, any other document by series, sub-series, number and date.
        if (&ds == &cdsDocAnteriores) {
          // The key of a previous CT-e goes through the same check as that of an NF-e.
          if (IntDe(ds, "TIPODOCUMENTO") == 13) {
            if (!qv::core::API::ValidaChaveNFE(TxtDe(ds, "CHAVECTE")))
              throw qv::core::AppError("Chave Inválida\rVerifique a chave!");
          } else {
            // All four fields are examined before returning, so the user sees every missing one
            // painted at once. Calling MarcaVazio with false also removes the paint from a field
            // filled since the last attempt.
            bool falta = false;
            for (const auto& [campo, editor] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"SERIE", "edtSerieAnterior"}, {"SUBSERIE", "edtSubserieAnterior"},
                     {"NUMERO", "edtNumeroAnterior"}, {"DATAEMISSAO", "edtEmissaoAnterior"}}) {
              const bool vazio = TxtDe(ds, campo).empty();
              MarcaVazio(findChild<QWidget*>(QString::fromLatin1(editor)), vazio);
              falta = falta || vazio;
            }
            if (falta) return;
          }
        }
        // The row is posted before the totals are summed, so that it counts in them.
        ds.Post();
        mostra(false);
        CalculaTotalCarga();
      });
    });
    // Cancelling leaves the totals alone, since only posted rows went into them.
    connect(cancelar, &QPushButton::clicked, this, [&ds, mostra] {
      if (EmEdicao(&ds)) ds.Cancel();
      mostra(false);
    });
    connect(excluir, &QPushButton::clicked, this, [this, &ds] {
      qv::ui::guarded([&] {
        if (ds.IsEmpty()) return;
        ds.Delete();
        CalculaTotalCarga();
      });
    });
  }
}

// In spite of its name it switches every panel registered in mostraEdicao_, the four document
// lists included.
void TForm_Cadastro_CTe::MostraEdicaoNFe(bool editando) {
  for (const auto& m : mostraEdicao_) m(editando);
}

// The predominant product, value and weight belong to the header, while the quantities form a list
// of their own in cdsPeso. The quantity and unit editors are not bound to any field: their content
// becomes a row through GravaQuantidadeDigitada, on the button or when the document is saved.
void TForm_Cadastro_CTe::MontaMercadoria(QWidget* aba) {
  auto* v = new QVBoxLayout(aba);
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Produto predominante"), Ligado<gui::DbEdit>("edtProdutoPredominante", cdsDados, "PRODUTOPREDOMINANTE"));
  f->addRow(QStringLiteral("Outras características da carga"), Ligado<gui::DbEdit>("edtOutrasCaracteristicas", cdsDados, "OUTRASINFCARGA"));
  f->addRow(QStringLiteral("Val. da Carga"), Ligado<gui::DbNumberEdit>("edtValorCarga", cdsDados, "VALORCARGA", true));
  f->addRow(QStringLiteral("Peso"), Ligado<gui::DbNumberEdit>("edtPesoTotal", cdsDados, "PESOTOTAL", true));
  v->addLayout(f);
  auto* caixa = new QGroupBox(QStringLiteral("Quantidade de Carga"));
  auto* h = new QHBoxLayout(caixa);
  edQuantidade_ = new QLineEdit;
  edQuantidade_->setObjectName(QStringLiteral("edtQuantidade"));
  cbUnidade_ = new QComboBox;
  cbUnidade_->setObjectName(QStringLiteral("cbTipoMedida"));
  // The blank first item carries -1 because 0 is a real unit, the cubic metre.
  // GravaQuantidadeDigitada takes a negative value as no unit chosen.
  cbUnidade_->addItem(QString(), -1);
  for (cdsUnidade_.First(); !cdsUnidade_.Eof(); cdsUnidade_.Next())
    cbUnidade_->addItem(QStr(TxtDe(cdsUnidade_, "TEXTO")), qv::text::Estreito<int>(IntDe(cdsUnidade_, "CODIGO"), "CODIGO"));
  auto* gravar = Botao("btn16", "Gravar");
  auto* excluir = Botao("btn17", "Excluir");
  h->addWidget(new QLabel(QStringLiteral("Quantidade")));
  h->addWidget(edQuantidade_);
  h->addWidget(new QLabel(QStringLiteral("Tipo de Medida")));
  h->addWidget(cbUnidade_);
  h->addWidget(gravar);
  h->addWidget(excluir);
  v->addWidget(caixa);
  modelos_.emplace_back();
  v->addWidget(gui::GradeLeitura("grPeso", cdsPeso, modelos_.back(), {"QUANTIDADE", "TIPOMEDIDA", "DESCRICAO"}), 1);
  // Rewrites the typed number with four decimals and a comma, so "12,5" becomes "12,5000". Text
  // that is no number becomes "0,0000", and an empty field stays empty.
  connect(edQuantidade_, &QLineEdit::editingFinished, this, [this] {
    const double q = qv::data::ParseNumero(StdStr(edQuantidade_->text().trimmed())).value_or(0.0);
    if (!edQuantidade_->text().trimmed().isEmpty())
      edQuantidade_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', 4));
  });
  connect(gravar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      // The missing quantity is painted here because GravaQuantidadeDigitada accepts an empty one
      // in silence, as it must when the whole document is being saved.
      MarcaVazio(edQuantidade_, edQuantidade_->text().trimmed().isEmpty());
      GravaQuantidadeDigitada();
    });
  });
  // No total is redone: the cargo value and weight are summed from the notes, not from these
  // quantities.
  connect(excluir, &QPushButton::clicked, this, [this] {
    if (!cdsPeso.IsEmpty()) cdsPeso.Delete();
  });
}

// Three caption and editor pairs to a row, then two panels whose editors are not bound to fields:
// the freight by weight and the value components. The handlers at the end tie each editor to the
// calculation it feeds.
void TForm_Cadastro_CTe::MontaValores(QWidget* aba) {
  auto* v = new QVBoxLayout(aba);
  auto* g = new QGridLayout;
  int linha = 0, coluna = 0;
  // Each caption is named after its editor plus "Rotulo". RefazIcms relies on that to hide
  // edtPercRedBCRotulo together with edtPercRedBC.
  auto poe = [&](const char* rotulo, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(rotulo));
    l->setObjectName(w->objectName() + QStringLiteral("Rotulo"));
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha, coluna + 1);
    coluna += 2;
    // A pair takes two columns, so after starting at 0, 2 and 4 the next one wraps to a new row.
    if (coluna >= 6) {
      coluna = 0;
      ++linha;
    }
    return w;
  };
  auto* frete = Ligado<gui::DbNumberEdit>("edtValorFrete", cdsDados, "VALORFRETE");
  poe("Valor Frete", frete);
  poe("Valor a Receber", Ligado<gui::DbNumberEdit>("edtValorReceber", cdsDados, "VALORRECEBER", true));
  poe("Valor Total da Prestação", Ligado<gui::DbNumberEdit>("edtValorTotal", cdsDados, "VALORTOTAL", true));
  auto* averbacao = Ligado<gui::DbNumberEdit>("edtValorAverbacao", cdsDados, "VALORAVERBACAO");
  poe("Valor Carga Averbação", averbacao);
  auto* cst = Combo("lcbCST", cdsDados, "CST", cdsCst_);
  poe("CST", cst);
  poe("CST Orig.", Combo("lcbCSTOrigem", cdsDados, "CODCSTORIGEM", cdsCstOrigem_));
  auto* aliquota = Ligado<gui::DbNumberEdit>("edtAliquotaICMS", cdsDados, "ALIQUOTAICMS");
  poe("Alíquota ICMS", aliquota);
  auto* base = Ligado<gui::DbNumberEdit>("edtBCICMS", cdsDados, "BCICMS");
  poe("Base de Cálculo", base);
  poe("Valor ICMS", Ligado<gui::DbNumberEdit>("edtValorICMS", cdsDados, "VALORICMS", true));
  auto* reducao = Ligado<gui::DbNumberEdit>("edtPercRedBC", cdsDados, "PERCREDBC");
  poe("Perc. Red. Base de Cálculo", reducao);
  poe("Valor do Crédito", Ligado<gui::DbNumberEdit>("edtValorCredito", cdsDados, "VALORCREDITO"));
  // The ICMS retained by substitution (CST 60): editable only where the CST rules open it.
  auto* percRetido = Ligado<gui::DbNumberEdit>("edtPerIcmsStRetido", cdsDados, "PERICMSSTRETIDO");
  poe("Perc. ICMS Retido", percRetido);
  auto* baseRetido = Ligado<gui::DbNumberEdit>("edtBCIcmsStRetido", cdsDados, "BCICMSSTRETIDO");
  poe("BC ICMS Retido", baseRetido);
  poe("Valor ICMS Retido", Ligado<gui::DbNumberEdit>("edtValorIcmsStRetido", cdsDados, "VALORICMSSTRETIDO"));
  auto* simples = Ligado<gui::DbCheckBox>("chkSimplesNacional", cdsDados, "SIMPLESNACIONAL");
  simples->setText(QStringLiteral("CST Simples Nacional"));
  // Starts hidden; RefazIcms shows it when the company is in the Simples Nacional.
  simples->setVisible(false);
  poe("", simples);
  poe("CST Pis", Combo("lcbCSTPis", cdsDados, "CSTPIS", cdsCstPis_));
  auto* aliqPis = Ligado<gui::DbNumberEdit>("edtAliquotaPis", cdsDados, "ALIQUOTAPIS");
  poe("Alíquota Pis", aliqPis);
  auto* basePis = Ligado<gui::DbNumberEdit>("edtBasePis", cdsDados, "BASEPIS");
  poe("Base de Cálculo Pis", basePis);
  poe("Valor Pis", Ligado<gui::DbNumberEdit>("edtValorPis", cdsDados, "VALORPIS", true));
  poe("CST Cofins", Combo("lcbCSTCofins", cdsDados, "CSTCOFINS", cdsCstCofins_));
  auto* aliqCofins = Ligado<gui::DbNumberEdit>("edtAliquotaCofins", cdsDados, "ALIQUOTACOFINS");
  poe("Alíquota Cofins", aliqCofins);
  auto* baseCofins = Ligado<gui::DbNumberEdit>("edtBaseCofins", cdsDados, "BASECOFINS");
  poe("Base de Cálculo Cofins", baseCofins);
  poe("Valor Cofins", Ligado<gui::DbNumberEdit>("edtValorCofins", cdsDados, "VALORCOFINS", true));
  for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
  v->addLayout(g);
  // The freight from the weight: a value per unit of weight, not stored.
  auto* porPeso = new QHBoxLayout;
  edValorPeso_ = new QLineEdit;
  edValorPeso_->setObjectName(QStringLiteral("edtValorxPeso"));
  edValorPeso_->setText(QStringLiteral("0,00"));
  auto* calcular = Botao("btnValorxPeso", "Calcular");
  porPeso->addWidget(new QLabel(QStringLiteral("Valor x Peso")));
  porPeso->addWidget(edValorPeso_);
  porPeso->addWidget(calcular);
  porPeso->addStretch(1);
  v->addLayout(porPeso);
  connect(calcular, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      // The weight is the header's total, summed from the notes. With 1200 of weight and 0,15 per
      // unit the freight becomes 180,00, and CalculaValores carries it on to the totals and taxes.
      // Neither factor may be zero or less.
      const double peso = NumDe(cdsDados, "PESOTOTAL");
      const double valor = qv::data::ParseNumero(StdStr(edValorPeso_->text().trimmed())).value_or(0.0);
      if (peso <= 0) {
        API::Mensagem("Peso menor ou igual a zero. Não é possível efetuar o cálculo!", TmAdvertencia);
        return;
      }
      if (valor <= 0) {
        API::Mensagem("Valor por peso menor ou igual a zero. Não é possível efetuar o cálculo!", TmAdvertencia);
        return;
      }
      EditaSeNao(cdsDados);
      PoeEm(cdsDados, "VALORFRETE", Variant(qv::data::Currency::FromDouble(qv::core::API::Arredonda(peso * valor))));
      CalculaValores();
    });
  });
  v->addWidget(new QLabel(QStringLiteral("Pis e Cofins somente para efeito de Sped")));

  auto* caixa = new QGroupBox(QStringLiteral("Descrição de Valores"));
  auto* h = new QHBoxLayout(caixa);
  edDespesaNome_ = new QLineEdit;
  edDespesaNome_->setObjectName(QStringLiteral("edtDespesaNome"));
  edDespesaNome_->setMaxLength(15);
  edDespesaValor_ = new QLineEdit;
  edDespesaValor_->setObjectName(QStringLiteral("edtDespesaValor"));
  // Only digits, dots and commas can be typed, so a component cannot be given a minus sign.
  edDespesaValor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d.,]*")), edDespesaValor_));
  auto* gravar = Botao("btn1", "Gravar");
  auto* excluir = Botao("btn10", "Excluir");
  h->addWidget(new QLabel(QStringLiteral("Descrição(Máximo 15 caracteres)")));
  h->addWidget(edDespesaNome_);
  h->addWidget(new QLabel(QStringLiteral("Valor")));
  h->addWidget(edDespesaValor_);
  h->addWidget(gravar);
  h->addWidget(excluir);
  v->addWidget(caixa);
  modelos_.emplace_back();
  v->addWidget(gui::GradeLeitura("grDespesas", cdsDespesaCte, modelos_.back(), {"NOME", "VALOR"}), 1);

  // The freight feeds the total and all the taxes, so it redoes the whole chain. The groups below
  // redo only their own tax, and only while the header is being edited.
  connect(frete, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([&] { CalculaValores(); }); });
  // bcEditavel_ and reducaoVisivel_ are the rules RefazIcms last set for the current CST, so the
  // calculation and the screen agree on what the user may type.
  for (auto* e : {aliquota, base, reducao, averbacao})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      qv::ui::guarded([&] {
        if (EmEdicao(&cdsDados)) qv::cte::CalculaICMS(cdsDados, bcEditavel_, reducaoVisivel_);
      });
    });
  for (auto* e : {aliqPis, basePis})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (EmEdicao(&cdsDados)) CalculaPis(cdsDados);
    });
  for (auto* e : {aliqCofins, baseCofins})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (EmEdicao(&cdsDados)) CalculaCofins(cdsDados);
    });
  for (auto* e : {percRetido, baseRetido})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      qv::ui::guarded([&] {
        if (EmEdicao(&cdsDados)) CalculaICMSSTRetido(cdsDados);
      });
    });
  connect(simples, &QCheckBox::clicked, this, [this] { qv::ui::guarded([&] { ConfiguraCampos(); }); });
  // A new CST changes both the figures and which editors are open, hence RefazIcms instead of the
  // calculation alone.
  connect(cst, &QComboBox::activated, this, [this] { qv::ui::guarded([&] { RefazIcms(); }); });
  connect(gravar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      // An empty answer means the component was saved; the cursor returns to the name for the next
      // one.
      if (GravaComponenteDigitado().empty()) edDespesaNome_->setFocus();
    });
  });
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      // Deleting a component lowers the total of the service, so the values are redone, but only
      // if there was a row to delete.
      if (cdsDespesaCte.IsEmpty()) return;
      cdsDespesaCte.Delete();
      CalculaValores();
    });
  });
}

// ---- parties and places ----

void TForm_Cadastro_CTe::PesquisaRemetente(const std::string& c, bool b) { PesquisaParte(0, c, b); }
// These named forms only supply the party number of kPartes, for callers that should not know it,
// such as AbreNaMontagem.
void TForm_Cadastro_CTe::PesquisaDestinatario(const std::string& c, bool b) { PesquisaParte(1, c, b); }
void TForm_Cadastro_CTe::PesquisaExpedidor(const std::string& c, bool b) { PesquisaParte(2, c, b); }
void TForm_Cadastro_CTe::PesquisaRecebedor(const std::string& c, bool b) { PesquisaParte(3, c, b); }
void TForm_Cadastro_CTe::PesquisaTomador4(const std::string& c, bool b) { PesquisaParte(4, c, b); }
void TForm_Cadastro_CTe::PesquisaLocalColeta(const std::string& c, bool b) { PesquisaLocal(true, c, b); }
void TForm_Cadastro_CTe::PesquisaLocalEntrega(const std::string& c, bool b) { PesquisaLocal(false, c, b); }

// Finds a person by code or from the list and writes it as party i. When nobody comes back the
// party is emptied, not left with the former person beside a code that no longer matches.
void TForm_Cadastro_CTe::PesquisaParte(int i, const std::string& pCodigo, bool pBotao) {
  const Parte& p = kPartes[i];
  // An empty or unreadable code becomes 0.
  const std::int64_t codigo = qv::text::LeInteiro<std::int64_t>(pCodigo).value_or(0);
  // Sender, recipient, dispatcher, receiver and payer are whoever they are, customers or not.
  auto pessoa = gui::TPesquisa::PesquisaPessoaCodigo("", codigo, pBotao);
  if (!pessoa) {
    LimpaParte(i);
    return;
  }
  AplicaParte(i, *pessoa);
}

// Copies the person found into the open row of previous documents. Identification fields that do
// not apply are written as null, so changing from a company to an individual leaves no old CNPJ or
// state registration behind.
void TForm_Cadastro_CTe::AplicaEmissorAnterior(const qv::core::TClasseBase& pessoa) {
  EditaSeNao(cdsDocAnteriores);
  PoeEm(cdsDocAnteriores, "CODEMISSOR", pessoa.GetCampo("CODIGO"));
  for (const char* c : {"CODIGOEXTERNO", "TIPOPESSOA"}) PoeEm(cdsDocAnteriores, c, pessoa.GetCampo(c));
  PoeEm(cdsDocAnteriores, "NOMEEMISSOR", pessoa.GetCampo("NOME"));
  PoeEm(cdsDocAnteriores, "UFEMISSOR", pessoa.GetCampo("UF"));
  // Only "F" makes an individual; a person with no type is treated as a company.
  const bool fisica = !pessoa.GetCampo("TIPOPESSOA").IsEmptyOrNull() && pessoa.GetCampo("TIPOPESSOA").AsString() == "F";
  PoeEm(cdsDocAnteriores, "CPFEMISSOR", fisica ? pessoa.GetCampo("CPF") : Variant());
  PoeEm(cdsDocAnteriores, "CNPJEMISSOR", fisica ? Variant() : pessoa.GetCampo("CNPJ"));
  PoeEm(cdsDocAnteriores, "IEEMISSOR", fisica ? Variant() : pessoa.GetCampo("IEJURIDICA"));
}

// Writes the person into the fields of party i and draws the consequences. For the dispatcher, the
// receiver and the other taker it ends there; the sender and the recipient also propose a place,
// may set the freight by percentage and have their check boxes brought into line.
void TForm_Cadastro_CTe::AplicaParte(int i, const qv::core::TClasseBase& pessoa) {
  const Parte& p = kPartes[i];
  auto de = [&pessoa](const char* campo) { return pessoa.GetCampo(campo); };
  GravaParteCTe(cdsDados, i, pessoa);
  if (i != kRemetente && i != kDestinatario) return;
  const bool coleta = i == kRemetente;
  PropoeLocal(i, de("CODMUNICIPIO"), de("MUNICIPIO"));
  // Taken from the header and not from the person, so it has to come after GravaParteCTe.
  const double perc = NumDe(cdsDados, p.campos->percentualFrete);
  // The percentage applies to the waterway with a known cargo value, and only when this party is
  // also the taker: code 0 for the sender, 3 for the recipient.
  if (IntDe(cdsDados, "MODAL") == 3 && NumDe(cdsDados, "VALORCARGA") > 0) {
    const auto tomador = IntDe(cdsDados, "TOMADORSERVICO");
    if (coleta && tomador == 0 && perc > 0) CalculaValorFretePercentualCliente(perc);
    if (!coleta && tomador == 3) CalculaValorFretePercentualCliente(perc);
  }
  if (possui_[i]) {
    // With signals on, unticking the box would run its handler and clear the party. Since the
    // handler is silenced, the code editor has to be enabled or disabled by hand below.
    const QSignalBlocker b(possui_[i]);
    possui_[i]->setChecked(IntDe(cdsDados, p.campos->codigo) >= 1);
    codigoParte_[i]->setEnabled(possui_[i]->isChecked());
  }
}

// The question to the user goes into the rule as a callback, and the CFOP is looked at afterwards
// because it depends on the two places.
void TForm_Cadastro_CTe::PropoeLocal(int i, const Variant& novo, const Variant& nome) {
  // The sender proposes where the cargo is collected, the recipient where it is delivered.
  PropoeLocalCTe(cdsDados, i == kRemetente, novo, nome,
                 [](const char* pergunta) { return API::Mensagem(pergunta, TmConfirma); });
  DizCfopDaViagem();
}

// Replaces only the party's address fields; its code and name stay. The address's own code is
// stored too, which is what lets CarregaEnderecoPessoa read the same address again on a later
// edit.
void TForm_Cadastro_CTe::AplicaEndereco(int i, const qv::core::TClasseBase& e) {
  const Parte& p = kPartes[i];
  EditaSeNao(cdsDados);
  const auto& f = *p.campos;
  for (const auto& [campo, doEndereco] : {std::pair{f.bairro, "BAIRRO"}, std::pair{f.municipio, "MUNICIPIO"},
                                          std::pair{f.uf, "UF"}, std::pair{f.cep, "CEP"},
                                          std::pair{f.codMunicipio, "CODMUNICIPIO"}})
    PoeEm(cdsDados, campo, e.GetCampo(doEndereco));
  PoeEm(cdsDados, p.campos->codEndereco, e.GetCampo("CODIGO"));
}

// Lets the user choose among the registered addresses of party i. Without a person there is
// nothing to list and the button does nothing.
void TForm_Cadastro_CTe::SelecionaEnderecoPessoa(int i) {
  const Parte& p = kPartes[i];
  const auto pessoa = IntDe(cdsDados, p.campos->codigo);
  if (pessoa <= 0) return;
  auto enderecos = std::make_unique<qv::core::TClasseBase>("TPessoaEndereco");
  // The search lists only this person's addresses, and the query object is then handed over to it.
  enderecos->SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(pessoa), {}, true);
  auto escolhido = gui::TPesquisa::PesquisaClasse(std::move(enderecos));
  if (escolhido && escolhido->GetCampo("CODIGO").TryInt64().value_or(0) > 0) AplicaEndereco(i, *escolhido);
  // Also after a cancelled pick: the place follows the party's municipality as the user decides.
  if (i == kRemetente || i == kDestinatario)
    PropoeLocal(i, cdsDados.FieldByName(p.campos->codMunicipio).Value(),
                cdsDados.FieldByName(p.campos->municipio).Value());
}

// Rereads the address a saved document refers to, so an alteration starts from the address as it
// is registered now. A document with no address code keeps the fields it was saved with.
void TForm_Cadastro_CTe::CarregaEnderecoPessoa(std::int64_t codEndereco, int i) {
  if (codEndereco <= 0) return;
  qv::core::TClasseBase endereco("TPessoaEndereco");
  if (endereco.Read(std::to_string(codEndereco)) && endereco.GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
    AplicaEndereco(i, endereco);
    return;
  }
  // The address no longer exists: the user is offered the person's remaining ones, and without a
  // choice the saved fields stay.
  auto enderecos = std::make_unique<qv::core::TClasseBase>("TPessoaEndereco");
  enderecos->SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(IntDe(cdsDados, kPartes[i].campos->codigo)), {}, true);
  if (auto escolhido = gui::TPesquisa::PesquisaClasse(std::move(enderecos));
      escolhido && escolhido->GetCampo("CODIGO").TryInt64().value_or(0) > 0)
    AplicaEndereco(i, *escolhido);
}

// Finds the authorised CT-e to be complemented and turns the open record into its complement. A
// number is tried first when pBotao is false; if that finds nothing, or the button was used, the
// user picks from the list.
void TForm_Cadastro_CTe::PesquisaCteVinculado(const std::string& pCodigo, bool pBotao) {
  EditaSeNao(cdsDados);
  // NUMCTEVINCULADO holds the original's internal code and NUMEROCTEVINCULADO its fiscal number,
  // as PreparaComplemento shows. All the links are cleared before the search, so a cancelled pick
  // leaves no original behind.
  PoeEm(cdsDados, "NUMCTEVINCULADO", Variant(0));
  PoeEm(cdsDados, "CHAVECTEVINCULADO", Variant(""));
  PoeEm(cdsDados, "NUMEROCTEVINCULADO", Variant(0));
  std::int64_t codigo = 0;
  if (!pBotao) {
    TCte porNumero;
    porNumero.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
    porNumero.SetFiltro("NUMERO", qv::core::tcIgual, Variant(pCodigo));
    const auto achados = porNumero.BDToList();
    // Should several authorised documents share the number, the first one returned is taken.
    if (!achados.empty()) codigo = achados.front()->GetCampo("CODIGO").TryInt64().value_or(0);
  }
  if (codigo <= 0) {
    auto autorizados = std::make_unique<TCte>();
    autorizados->SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
    if (auto escolhido = gui::TPesquisa::PesquisaClasse(std::move(autorizados)))
      codigo = escolhido->GetCampo("CODIGO").TryInt64().value_or(0);
  }
  if (codigo <= 0) return;
  // The original read whole: the complement copies what it carries.
  TCte original;
  if (!original.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado");
  PreparaComplemento(original);
}

// Imports the chosen files into the open document. Each becomes a row of cdsNFeCte, the first also
// gives the sender and the recipient, and the item quantities are added to cdsPeso. The cargo
// totals are left to the caller.
void TForm_Cadastro_CTe::CapturaXmlNFe(int pSimplesVarios) {
  // One reader serves the whole selection, so the persons found in the first file remain in
  // DadosCte for the others.
  TCTeXML leitor;
  const auto arquivos = leitor.GetArquivo(pSimplesVarios);
  qv::ui::EsperaAberta espera("Capturando dados do XML.");
  double maior = 0;
  for (std::size_t i = 0; i < arquivos.size(); ++i) {
    // The index doubles as the flag: only file 0 makes the reader look for the parties.
    leitor.CapturaXml(arquivos[i], static_cast<int>(i));
    API::TelaEspera(true, "Capturando dados da NFe:" + leitor.DadosCte.NumeroNFe);
    const auto nova = leitor.DadosCte.Nfe->GetCampo("CHAVENFE").AsString();
    // A note already in another CT-e needs the user's consent. A refusal ends the import there;
    // the rows posted for earlier files stay in the list.
    qv::reports::TConsulta consulta;
    if (consulta.NFeExisteEmOutroCTe(nova, IntDe(cdsDados, "CODIGO")) &&
        !API::Mensagem("NF-e já vinculada anteriormente em outra CT-e, deseja realmente continuar a operação?",
                       TmConfirma))
      throw qv::core::SilentAbort();
    // A row the user was still typing is discarded, because the note needs a row of its own.
    if (EmEdicao(&cdsNFeCte)) cdsNFeCte.Cancel();
    if (!cdsNFeCte.IsEmpty() && cdsNFeCte.Locate("CHAVENFE", {Variant(nova)}))
      API::Mensagem("Duplicidade de NF-e\r\nArquivo selecionado em duplicidade!", TmAviso);
    if (i == 0) {
      AplicaParte(kRemetente, *leitor.DadosCte.Remetente);
      AplicaParte(kDestinatario, *leitor.DadosCte.Destinatario);
    }
    cdsNFeCte.Append();
    for (const char* c : {"CHAVENFE", "PINSUFRAMA", "DATAPREVISTA", "PESO", "VALORTOTAL"})
      PoeEm(cdsNFeCte, c, leitor.DadosCte.Nfe->GetCampo(c));
    cdsNFeCte.Post();
    // The reader knows only the largest item of the last file, so the largest of all is kept here.
    // If the first file's is 10 and the second's is 4, the product of the first stays.
    if (leitor.DadosCte.QuantidadeProdutoPredominate > maior) {
      EditaSeNao(cdsDados);
      PoeEm(cdsDados, "PRODUTOPREDOMINANTE", Variant(leitor.DadosCte.ProdutoPredominate));
      maior = leitor.DadosCte.QuantidadeProdutoPredominate;
    }
    for (const auto& q : leitor.DadosCte.ListQuantidadeCarga) {
      const double quantidade = q->GetCampo("QUANTIDADE").TryDouble().value_or(0);
      if (quantidade <= 0) continue;
      // The note writes its unit freely; it is brought to one of the codes of cdsUnidade_, whose
      // text then describes the row.
      const int u = UnidadeDoTexto(q->GetCampo("TIPOMEDIDA").AsString());
      std::string medida;
      if (cdsUnidade_.Locate("CODIGO", {Variant(u)})) medida = TxtDe(cdsUnidade_, "TEXTO");
      // GravaPeso takes text in the form the quantity panel produces, so the number is written
      // with a comma and four decimals: 2.5 goes in as "2,5000".
      GravaPeso(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade, 'f', 4).toStdString(),
                std::to_string(u), medida);
    }
  }
}

// Empties the party's own fields. A place of collection or delivery it had proposed is not
// touched.
void TForm_Cadastro_CTe::LimpaParte(int i) {
  const Parte& p = kPartes[i];
  EditaSeNao(cdsDados);
  const auto& f = *p.campos;
  for (const char* c : {f.codigo, f.nome, f.bairro, f.municipio, f.uf, f.cep, f.codMunicipio, f.codigoExterno})
    PoeEm(cdsDados, c, Variant());
}

void TForm_Cadastro_CTe::PesquisaLocal(bool coleta, const std::string& pCodigo, bool pBotao) {
  // The place is cleared before the search, so a search that ends with no municipality leaves
  // none, not the old one under a new code. The CFOP is looked at only once there is a place.
  PoeLocalCTe(cdsDados, coleta, Variant(0), Variant(""));
  Variant codigo, nome;
  if (!EscolheMunicipio(cdsMunicipio_, pCodigo, pBotao, codigo, nome)) return;
  PoeLocalCTe(cdsDados, coleta, codigo, nome);
  DizCfopDaViagem();
}

// The CFOP the places call for, the change said: the user typed the other one.
void TForm_Cadastro_CTe::DizCfopDaViagem() {
  if (const std::string troca = CfopDaViagem(cdsDados, cdsCfop_); !troca.empty()) API::Mensagem(troca, TmAviso);
}

// ---- a CT-e built with no window ----

TForm_Cadastro_CTe* TForm_Cadastro_CTe::AbreNaMontagem(TCTeEmMontagem& nota) {
  // Takes a CT-e built without a window and opens it as a new document: rows are closed, the model
  // changes hands, the insertion numbers it, and then the user settles what the build left
  // pending. Null means no window is left with the document in insertion.
  if (!nota.cte) return nullptr;
  // Rows left open by the build are posted while nota still owns the lists.
  for (auto [classe, ds] : nota.cte->ListasItens())
    if (EmEdicao(ds)) ds->Post();
  // From here on the document belongs to the window. The rest of nota is still read below.
  auto* j = qv::core::forms::AbreComModelo<TForm_Cadastro_CTe>(std::move(nota.cte), "TForm_Cadastro_CTe");
  if (!j) return nullptr;
  // Its insertion numbers it (the company's first number asked there) and keeps the rest as built,
  // with the company's tax kind and ICMS editors' rules the build read and set.
  j->tipoImposto_ = nota.padroes.tipoImposto;
  j->percredbc_ = nota.padroes.percredbc;
  // Must be set before the insertion: Inserindo ends in ConfiguraCampos, whose RefazIcms takes
  // these rules in place of applying the CST again over the built figures. The reset below covers
  // an insertion that never got that far.
  j->icmsMontado_ = nota.icms;
  j->InsereMontado();
  j->icmsMontado_.reset();
  // The insertion may have been given up, for instance at the question about the first number.
  if (!j->Incluindo || j->PageControl()->currentWidget() != j->AbaDados()) return nullptr;
  // Set only now because Inserindo clears Origem.
  j->Origem = nota.origem;
  // What the build could not decide is searched with the window open, so the user can answer. The
  // parties come before the places, which they may propose themselves.
  if (!nota.remetentePendente.empty()) j->PesquisaRemetente(nota.remetentePendente, false);
  if (!nota.destinatarioPendente.empty()) j->PesquisaDestinatario(nota.destinatarioPendente, false);
  if (!nota.coletaPendente.empty()) j->PesquisaLocalColeta(nota.coletaPendente, false);
  if (!nota.entregaPendente.empty()) j->PesquisaLocalEntrega(nota.entregaPendente, false);
  for (const auto& aviso : nota.avisos) API::Mensagem(aviso, TmAviso);
  // The kind, the modal and the CST are the insertion's: its editors' rules stand as it set them.
  return j;
}

// ---- values ----

void TForm_Cadastro_CTe::CalculaValores() {
  EditaSeNao(cdsDados);
  // The amount to receive is the freight alone; the components count only in the total of the
  // service, worked out in the next line.
  PoeEm(cdsDados, "VALORRECEBER", cdsDados.FieldByName("VALORFRETE").Value());
  CalculaValorTotal(cdsDados, cdsDespesaCte);
  qv::cte::CalculaICMS(cdsDados, bcEditavel_, reducaoVisivel_);
  CalculaPis(cdsDados);
  CalculaCofins(cdsDados);
  // Last, because these taxes are figured on a value without the ICMS, which must already be up to
  // date.
  CalculaIbsCbs();
}

void TForm_Cadastro_CTe::CalculaIbsCbs() {
  ContextoIbsCbsCTe c;
  // The tax kind comes from LePadroesNovoCTe, the build or Editando, so one of them must have run
  // for the current document.
  c.tipoImposto = tipoImposto_;
  c.tabela = qv::nfe::TabelasIbsCbs();
  CalculaIbsCbsCTe(LinhaDe(cdsDados), c);
}

// Freight as a share of the cargo: a cargo of 50.000,00 at 2 per cent gives 1.000,00.
// CalculaValores then spreads it to the total and the taxes.
void TForm_Cadastro_CTe::CalculaValorFretePercentualCliente(double pPercentual) {
  EditaSeNao(cdsDados);
  PoeEm(cdsDados, "VALORFRETE", Variant(qv::data::Currency::FromDouble(NumDe(cdsDados, "VALORCARGA") * pPercentual / 100)));
  CalculaValores();
}

void TForm_Cadastro_CTe::RefazIcms() {
  // The rules of a built CT-e serve once: exchange hands them over and leaves the member empty, so
  // the next call, such as a CST chosen by the user, goes through AplicaCST.
  const auto e = icmsMontado_ ? *std::exchange(icmsMontado_, std::nullopt)
                              : AplicaCST(cdsDados, EmpresaSimples(), percredbc_);
  // Remembered for the later calls of CalculaICMS, which must follow the same rules as the editors
  // set here.
  bcEditavel_ = e.bcEditavel;
  reducaoVisivel_ = e.reducaoVisivel;
  auto poe = [this](const char* nome, bool editavel) {
    if (auto* w = findChild<QLineEdit*>(QString::fromLatin1(nome))) w->setReadOnly(!editavel);
  };
  poe("edtBCICMS", e.bcEditavel);
  // The rate opens and closes together with the base.
  poe("edtAliquotaICMS", e.bcEditavel);
  poe("edtValorCredito", e.creditoEditavel);
  for (const char* n : {"edtPerIcmsStRetido", "edtBCIcmsStRetido", "edtValorIcmsStRetido"}) poe(n, e.retidoEditavel);
  // Only a Simples Nacional company chooses between its own CST and the others.
  if (auto* w = findChild<QWidget*>(QStringLiteral("chkSimplesNacional"))) w->setVisible(EmpresaSimples());
  // The caption is hidden along with its editor, or it would stand alone in the grid.
  for (const char* n : {"edtPercRedBC", "edtPercRedBCRotulo"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(e.reducaoVisivel);
  for (const char* n : {"lcbCST", "lcbCSTOrigem"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(e.cstEditavel);
}

void TForm_Cadastro_CTe::CalculaTotalCarga() {
  // The qualified name reaches the rule of the same name; unqualified, the call would find this
  // method. The percentage freight is redone only when the rule answers true.
  if (qv::cte::CalculaTotalCarga(cdsDados, cdsNFCte, cdsNFeCte, cdsNFOutrosCte)) FretePorPercentual();
}

// Redoes the freight by percentage after the cargo value or the modal changes. It acts on a
// waterway document with cargo value whose taker is the sender or the recipient; with another
// taker the freight stays as typed.
void TForm_Cadastro_CTe::FretePorPercentual() {
  if (IntDe(cdsDados, "MODAL") != 3 || NumDe(cdsDados, "VALORCARGA") <= 0) return;
  const auto tomador = IntDe(cdsDados, "TOMADORSERVICO");
  if (tomador == 0) CalculaValorFretePercentualCliente(NumDe(cdsDados, "PERCENTVALORFRETEREMETENTE"));
  else if (tomador == 3) CalculaValorFretePercentualCliente(NumDe(cdsDados, "PERCENTVALORFRETEDESTINATARIO"));
}

void TForm_Cadastro_CTe::GravaPeso(const std::string& q, const std::string& u, const std::string& t) {
  qv::cte::GravaPeso(cdsPeso, q, u, t);
}

// ---- the document's life ----

std::string TForm_Cadastro_CTe::GravaQuantidadeDigitada() {
  // Returns the name of what is missing, or an empty text when the quantity was saved or none was
  // typed. Any old mark on the unit is removed first, so an emptied quantity leaves no red field.
  MarcaVazio(cbUnidade_, false);
  if (edQuantidade_->text().trimmed().isEmpty()) return {};
  if (cbUnidade_->currentData().toInt() < 0) {
    MarcaVazio(cbUnidade_, true);
    return "Tipo de Medida";
  }
  MarcaVazio(edQuantidade_, false);
  GravaPeso(StdStr(edQuantidade_->text().trimmed()), std::to_string(cbUnidade_->currentData().toInt()),
            StdStr(cbUnidade_->currentText()));
  // Emptied because the save calls this method again: text left in the field would enter the list
  // a second time.
  edQuantidade_->clear();
  return {};
}

std::string TForm_Cadastro_CTe::GravaComponenteDigitado() {
  // Both fields are painted or cleaned before the answer, so two gaps show together although only
  // the name is reported. As in GravaQuantidadeDigitada, an empty answer means success.
  const bool semValor = edDespesaValor_->text().trimmed().isEmpty();
  const bool semNome = edDespesaNome_->text().trimmed().isEmpty();
  MarcaVazio(edDespesaValor_, semValor);
  MarcaVazio(edDespesaNome_, semNome);
  if (semNome) return "Descrição do componente";
  if (semValor) return "Valor do componente";
  cdsDespesaCte.Append();
  PoeEm(cdsDespesaCte, "NOME", Variant(StdStr(edDespesaNome_->text().trimmed())));
  // A text that cannot be read as a number, such as a lone comma, is stored as zero.
  PoeEm(cdsDespesaCte, "VALOR", Variant(qv::data::ParseNumero(StdStr(edDespesaValor_->text().trimmed())).value_or(0.0)));
  cdsDespesaCte.Post();
  edDespesaNome_->clear();
  edDespesaValor_->clear();
  CalculaValores();
  return {};
}

// A quantity or a component typed on its panel and saved without its "Gravar" goes with the document
// (it was lost, and the save asked for the quantity the user had typed); one typed half is named, its
// page in front.
bool TForm_Cadastro_CTe::GravaDigitadoNosPaineis() {
  // Brings the page of the unfinished panel to the front before the message, and returns the false
  // that refuses the save.
  const auto recusa = [this](const char* aba, const std::string& falta) {
    PaginasDados()->setCurrentWidget(findChild<QWidget*>(QString::fromLatin1(aba)));
    API::Mensagem("Preencha o campo obrigatório: " + falta + ".", TmAdvertencia);
    return false;
  };
  if (const auto falta = GravaQuantidadeDigitada(); !falta.empty()) return recusa("tsMercadoria", falta);
  // Two empty fields mean there is no component to save. Without this test GravaComponenteDigitado
  // would demand a name on every save.
  if (!edDespesaNome_->text().trimmed().isEmpty() || !edDespesaValor_->text().trimmed().isEmpty())
    if (const auto falta = GravaComponenteDigitado(); !falta.empty()) return recusa("tsValores", falta);
  return true;
}

// The panels are closed together with the lists, since there is no longer a row for their editors.
void TForm_Cadastro_CTe::LimpaListas() {
  cte_->EsvaziaListas();
  MostraEdicaoNFe(false);
}

// Prepares a new record. A plain document gets defaults and a number, a built one only the number,
// and a complement or a substitute only its kind, since the action that started it fills the rest
// from the original.
void TForm_Cadastro_CTe::Inserindo() {
  Origem = {};
  edSerie_->setReadOnly(false);
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // A built CT-e taken over comes with its header's defaults, values and lists: it takes only its
  // numbers here (the company's and the system's defaults were the build's).
  const bool montado = NovoMontado();
  if (montado) MostraEdicaoNFe(false);
  else LimpaListas();
  // These flags have to be set before the insertion begins, as PreparaComplemento does.
  if (FComplementacao) {
    PoeEm(cdsDados, "TIPOCTE", Variant(1));
  } else if (FSubstituicao) {
    PoeEm(cdsDados, "TIPOCTE", Variant(3));
  } else {
    // A plain CT-e starts with the sender and the recipient expected: ticked and open, though
    // still empty. ValidaAbas will then ask for their codes.
    for (int i : {kRemetente, kDestinatario}) {
      const QSignalBlocker b(possui_[i]);
      possui_[i]->setChecked(true);
      codigoParte_[i]->setEnabled(true);
    }
    if (!montado) {
      const auto padroes = LePadroesNovoCTe();
      tipoImposto_ = padroes.tipoImposto;
      percredbc_ = padroes.percredbc;
      PreencheCabecalhoNovoCTe(cdsDados, padroes);
    }
    // The answer holds the series and then the number; anything shorter leaves both fields as they
    // are.
    const auto numeracao = TCte::GeraSerieNumero(-1);
    if (numeracao.size() > 1 && numeracao[1] == 1) {
      // The first CT-e of the company: the user confirms where the numbering starts.
      const auto [serie, numero] = NumeracaoInicial(this, static_cast<int>(qv::app::tpDocCTE), numeracao[0]);
      PoeEm(cdsDados, "SERIE", Variant(serie));
      PoeEm(cdsDados, "NUMERO", Variant(numero));
      // A read-only series is also the sign to Incluir that the user confirmed this numbering, so
      // it does not fetch another number.
      edSerie_->setReadOnly(true);
    } else if (numeracao.size() > 1) {
      PoeEm(cdsDados, "SERIE", Variant(numeracao[0]));
      PoeEm(cdsDados, "NUMERO", Variant(numeracao[1]));
    }
  }
  // A built document already has its PIS and COFINS; the others get theirs from the defaults just
  // written.
  if (!montado) {
    CalculaPis(cdsDados);
    CalculaCofins(cdsDados);
  }
  ConfiguraCampos();
  abasPartes_->setCurrentIndex(0);
}

bool TForm_Cadastro_CTe::DepoisDeDeEditar() {
  EditaSeNao(cdsDados);
  // Opening the record for editing puts its status at "N", whatever it was before.
  PoeEm(cdsDados, "STATUS", Variant("N"));
  // Four and not five, because the last party has no check box.
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker b(possui_[i]);
    const bool tem = IntDe(cdsDados, kPartes[i].campos->codigo) >= 1;
    // In an insertion the sender's and the recipient's boxes keep the state Inserindo gave them,
    // even with no code yet. In all other cases a box is ticked only if the record has that party.
    if (!Incluindo || i > kDestinatario) possui_[i]->setChecked(tem);
    codigoParte_[i]->setEnabled(possui_[i]->isChecked());
  }
  if (!Incluindo) {
    // Only a saved record is refreshed from the registered addresses; this may ask the user to
    // choose when an address is gone.
    for (int i = 0; i < 5; ++i) CarregaEnderecoPessoa(IntDe(cdsDados, kPartes[i].campos->codEndereco), i);
    if (auto* cte = dynamic_cast<TCte*>(ObjetoEdit.get())) {
      // The row was read into the data set: the lists come with the record's own read.
      cte->DepoisDoRead();
      const std::pair<TListaObjetos*, DataSet*> listas[] = {
          {&cte->ListNfCte, &cdsNFCte},           {&cte->ListNfeCte, &cdsNFeCte},
          {&cte->ListNfoutrosCte, &cdsNFOutrosCte}, {&cte->ListDocAnteriores, &cdsDocAnteriores},
          {&cte->ListQuantidadeCargaCte, &cdsPeso}, {&cte->ListDespesaCte, &cdsDespesaCte},
          {&cte->ListInfContribuinte, &cdsInfoContribuinte}};
      for (const auto& [lista, ds] : listas) {
        // Emptied before loading, so rows of the record shown earlier do not mix with these.
        ds->EmptyDataSet();
        qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
      }
      // These lists are optional: one the record did not read leaves its data set empty, and the
      // vessel of another document does not linger.
      const std::pair<std::optional<TListaObjetos>*, DataSet*> aqua[] = {
          {&cte->ListModalAquaviario, &cdsModalAquaviario},
          {&cte->ListModalAquaviariobalsa, &cdsModalAquaviarioBalsa},
          {&cte->ListModalAquaviariodetConteiner, &cdsModalAquaviarioContainer},
          {&cte->ListModalAquaviariodetConteinerLacre, &cdsModalAquaviarioContainerLacre},
          {&cte->ListModalAquaviariodetConteinerDoc, &cdsModalAquaviarioContainerDocumentos}};
      for (const auto& [lista, ds] : aqua) {
        ds->EmptyDataSet();
        if (*lista) qv::core::TClasseBase::ListToClientDataSet(**lista, *ds);
      }
    }
  }
  TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  abasPartes_->setCurrentIndex(0);
  return true;
}

void TForm_Cadastro_CTe::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The kind saved in the record restores the flags that ValidaDadosCTe and the numbering depend
  // on.
  FSubstituicao = IntDe(cdsDados, "TIPOCTE") == 3;
  FComplementacao = IntDe(cdsDados, "TIPOCTE") == 1;
  qv::core::TClasseBase empresa("TEmpresa");
  // A company that cannot be read counts as tax kind 0.
  tipoImposto_ = empresa.Read(std::to_string(qv::core::EmpresaLogada()))
                     ? qv::text::Estreito<int>(empresa.GetCampo("TIPOIMPOSTO").TryInt64().value_or(0), "TIPOIMPOSTO")
                     : 0;
  ConfiguraCampos();
  auto* cte = dynamic_cast<TCte*>(ObjetoEdit.get());
  if (!cte) return;
  // Records the items as they stand before the user changes them, taken from the data sets. The
  // former ones are cleared first, so editing twice does not pile them up.
  cte->LimpaItens();
  cte->ItensOldCte.clear();
  for (const auto& [classe, ds] : cte_->ListasItens()) cte->preencheItensOld(classe, *ds);
  cte->preencheItensOldAquaviario(cdsModalAquaviario, GeraListasAquaviario());
}

// Passes the rows of the data sets to the record as its items. The item collections are emptied
// first, so a second attempt after a failed save does not double them.
void TForm_Cadastro_CTe::InsereItem() {
  auto* cte = dynamic_cast<TCte*>(ObjetoEdit.get());
  if (!cte) return;
  cte->LimpaItens();
  // The code is generated only when missing. A complement already received its own in
  // PreparaComplemento and keeps it.
  if (cte->GetCampo("CODIGO").TryInt64().value_or(0) == 0) cte->RodaGenerator();
  for (const auto& [classe, ds] : cte_->ListasItens()) cte->preencheItens(classe, *ds);
  // Only a waterway CT-e keeps a vessel, and only an intermediate redispatch its containers: what
  // the record would not read back is not written.
  const bool aquaviario = IntDe(cdsDados, "MODAL") == 3;
  for (auto [classe, ds] : cte_->ListasAquaviario()) {
    // On the waterway with service kind 0 the vessel and the barges stay and the container lists
    // are emptied; with kind 3 all stay. On the road modal everything goes.
    const bool fica = aquaviario && (ds == &cdsModalAquaviario || ds == &cdsModalAquaviarioBalsa ||
                                     IntDe(cdsDados, "TIPOSERVICO") == 3);
    if (fica && EmEdicao(ds)) ds->Post();
    if (!fica) {
      // An open row is settled before the list is written or emptied: posted when the list stays,
      // cancelled when it goes.
      if (EmEdicao(ds)) ds->Cancel();
      ds->EmptyDataSet();
    }
  }
  cte->preencheItensAquaviario("TCTeAquaviario", cdsModalAquaviario, GeraListasAquaviario());
}

// An alteration clears the old items and then fills the current ones exactly as an insertion does.
void TForm_Cadastro_CTe::AlteraItem() {
  if (auto* cte = dynamic_cast<TCte*>(ObjetoEdit.get())) {
    cte->LimpaItensOld();
    InsereItem();
  }
}

// The checks run before the base's batch opens; what they zero or renumber goes with the row.
void TForm_Cadastro_CTe::CalculaIcmsUFFim() {
  // Gathers what the rule of the same name needs. The rates go in as functions of the states, so
  // the rule can ask for them once it knows which states the service joins.
  auto* dao = qv::core::TDAOConexao::Instancia();
  ContextoIcmsUFFim c;
  // Without a connection object the company's state is left empty.
  c.ufEmpresa = dao ? dao->CampoEmpresa("UF") : std::string();
  c.percentualFcp = [](std::string_view uf) {
    return qv::reports::TConsulta().PegaPercentualFcpDestinatario(qv::core::API::UFToInt(uf));
  };
  c.aliquotaInterna = [](std::string_view uf) { return qv::core::API::SelecionaAliquotaInternaDestinatario(uf); };
  c.aliquotaInter = [](std::string_view origem, std::string_view de, std::string_view para) {
    return qv::core::API::SelecionaAliquotaInterEstadual(origem, de, para);
  };
  qv::cte::CalculaIcmsUFFim(cdsDados, c);
}

// Saves a new document. What was typed on the panels goes in first because a component changes the
// total, then the taxes are brought up to date, the checks run on the final figures, and the
// number is taken last before the row is posted.
void TForm_Cadastro_CTe::Incluir() {
  if (!GravaDigitadoNosPaineis()) throw qv::core::SilentAbort();
  CalculaIcmsUFFim();
  // The save keeps what the document will carry: the IBS and the CBS after the ICMS they leave out.
  CalculaIbsCbs();
  if (!ValidaAbas() || !ValidaDadosCTe()) throw qv::core::SilentAbort();
  // The number is asked for again at this point, since the one given when the insertion began may
  // have been used meanwhile. A substitute keeps its own, and so does a first document whose
  // numbering the user confirmed. A series that is no number is passed as -1.
  if (!FSubstituicao && !edSerie_->isReadOnly()) {
    const auto n = TCte::GeraSerieNumero(qv::text::Estreito<int>(qv::data::ParseNumero(TxtDe(cdsDados, "SERIE")).value_or(-1), "SERIE"));
    EditaSeNao(cdsDados);
    if (n.size() > 1) {
      PoeEm(cdsDados, "SERIE", Variant(n[0]));
      PoeEm(cdsDados, "NUMERO", Variant(n[1]));
    }
  }
  if (EmEdicao(&cdsDados)) cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Incluir();
  // Reached only if the base saved without throwing, so after a refusal a complement is still
  // treated as one.
  FComplementacao = FSubstituicao = false;
  edValorPeso_->setText(QStringLiteral("0,00"));
  // Cleared after the save because AntesDeComitar still reads it.
  Origem = {};
}

bool TForm_Cadastro_CTe::AntesDeComitar() {
  // An alteration, or a document that did not come from another one, has no origin to mark.
  if (!Incluindo || !Origem.Existe() || !ObjetoEdit) return true;
  // The server refuses a document that already holds another CT-e, and the whole save goes back then.
  qv::cte::MarcaOrigemCTe(Origem, ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0));
  return true;
}

// Saves an alteration with the same panels and checks as Incluir, but the series and the number
// stay those of the record.
void TForm_Cadastro_CTe::Gravar() {
  if (!GravaDigitadoNosPaineis()) throw qv::core::SilentAbort();
  CalculaIcmsUFFim();
  if (!ValidaAbas() || !ValidaDadosCTe()) throw qv::core::SilentAbort();
  if (EmEdicao(&cdsDados)) cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Gravar();
  FComplementacao = FSubstituicao = false;
  edValorPeso_->setText(QStringLiteral("0,00"));
}

void TForm_Cadastro_CTe::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // Typed rows and the state of the former document are dropped, flags and origin included, so
  // that the next insertion starts as a plain one.
  LimpaListas();
  edValorPeso_->setText(QStringLiteral("0,00"));
  FComplementacao = FSubstituicao = false;
  Origem = {};
}

// Adjusts the window to the record: the purpose (0 normal, 1 complement, 2 annulment, 3
// substitute), the kind of service, the taker and the modal decide which tabs show and which
// editors are enabled. Call it after changing TIPOCTE in code, since no handler watches that
// field.
void TForm_Cadastro_CTe::ConfiguraCampos() {
  RefazIcms();
  if (mostraPrevisao_) mostraPrevisao_();
  const auto tipo = IntDe(cdsDados, "TIPOCTE");
  // Linked documents and cargo belong to these two purposes; a complement or an annulment shows
  // neither page.
  const bool normalOuSubst = tipo == 0 || tipo == 3;
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(findChild<QWidget*>(QStringLiteral("tsDocumentosVinculados"))),
                                normalOuSubst);
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(findChild<QWidget*>(QStringLiteral("tsMercadoria"))),
                                normalOuSubst);
  // A complement shows no party tabs, as its parties come copied from the original.
  abasPartes_->setVisible(tipo == 0 || tipo == 2 || tipo == 3);
  if (auto* abas = findChild<QTabWidget*>(QStringLiteral("pcDocumentos")))
    abas->setTabVisible(abas->indexOf(findChild<QWidget*>(QStringLiteral("tsDocAnteriores"))),
                        IntDe(cdsDados, "TIPOSERVICO") != 0);
  abasPartes_->setTabVisible(kTomador4, IntDe(cdsDados, "TOMADORSERVICO") == 4);
  abasPartes_->setTabVisible(abasPartes_->indexOf(findChild<QWidget*>(QStringLiteral("tsSubstituicao"))), tipo == 3);
  abasPartes_->setTabVisible(abasPartes_->indexOf(findChild<QWidget*>(QStringLiteral("tsAnulacao"))), tipo == 2);
  for (const char* n : {"lcbTomador", "lcbCFOP"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(tipo == 0 || tipo == 2 || tipo == 3);
  if (auto* original = findChild<QWidget*>(QStringLiteral("gbCteOriginal"))) original->setVisible(tipo == 1);
  if (auto* altera = findChild<QCheckBox*>(QStringLiteral("chkIndicaAlteracaoTomador"))) {
    altera->setVisible(tipo == 3);
    // Has to follow the general rule above, which enables the taker for a substitute; here the
    // check box has the last word.
    if (tipo == 3)
      if (auto* w = findChild<QWidget*>(QStringLiteral("lcbTomador"))) w->setEnabled(altera->isChecked());
  }
  if (auto* w = findChild<QWidget*>(QStringLiteral("lcbTipoServico"))) w->setEnabled(tipo == 0 || tipo == 2);
  MostraModal();
}

// Brings the tab with this caption to the front wherever it is nested. The name is the visible
// text, not the object name, so changing a caption also affects the pages named by the failures of
// ValidaDadosCTe.
void TForm_Cadastro_CTe::MostraAba(const std::string& nome) {
  const QString alvo = QStr(nome);
  for (auto* abas : findChildren<QTabWidget*>())
    for (int i = 0; i < abas->count(); ++i)
      if (abas->tabText(i) == alvo) {
        abas->setCurrentIndex(i);
        // Selecting the tab is not enough if its parent page is hidden. Inside Qt a page's parent
        // is a stacked widget and that one's parent is the tab widget, which is why the climb
        // looks two levels up for one to switch.
        for (QWidget* w = abas->parentWidget(); w; w = w->parentWidget())
          if (auto* pai = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            pai->setCurrentWidget(w);
        return;
      }
}

// The painted fields are named too: a red field far down a tab, or on a tab the user was not on,
// would leave the save refused without a word.
bool TForm_Cadastro_CTe::ValidaAbas() {
  // A ticked box promises a party, so a missing code is refused first, with the way out, unticking
  // it, named in the message.
  for (int i = 0; i < 4; ++i)
    if (possui_[i]->isChecked() && IntDe(cdsDados, kPartes[i].campos->codigo) <= 0) {
      abasPartes_->setCurrentIndex(i);
      MarcaVazio(codigoParte_[i], true);
      API::Mensagem(std::string("Informe o código do ") + kPartes[i].aba + " ou desmarque \"" + kPartes[i].caixa +
                        "\".",
                    TmAdvertencia);
      return false;
    }
  // Told once the page with the first of them is in front.
  const auto avisa = [](const std::vector<std::string>& vazios) {
    std::string nomes;
    for (const auto& v : vazios) nomes += (nomes.empty() ? "" : ", ") + v;
    API::Mensagem((vazios.size() == 1 ? "Preencha o campo obrigatório: " : "Preencha os campos obrigatórios: ") +
                      nomes + ".",
                  TmAdvertencia);
  };
  // The pages are checked in this order and the first with an empty field ends the check, so the
  // message names the gaps of a single page at a time.
  for (const char* aba : {"tsDadosPrincipal", "tsMercadoria", "tsValores", "tsDocumentosVinculados"}) {
    auto* w = findChild<QWidget*>(QString::fromLatin1(aba));
    std::vector<std::string> vazios;
    if (w && !API::Valida(w, cdsDados, &vazios)) {
      PaginasDados()->setCurrentWidget(w);
      avisa(vazios);
      return false;
    }
  }
  // The vessel's fields are bound to cdsModalAquaviario, not to the header, and are required only
  // on the waterway.
  if (IntDe(cdsDados, "MODAL") == 3) {
    auto* dados = findChild<QWidget*>(QStringLiteral("tsAquaviario"));
    std::vector<std::string> vazios;
    if (!API::Valida(dados, cdsModalAquaviario, &vazios)) {
      PaginasDados()->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tsModalAquaviario")));
      // The vessel's page lies one level deeper, so both the outer and the inner tab are selected.
      findChild<QTabWidget*>(QStringLiteral("pcAquaviario"))->setCurrentWidget(dados);
      avisa(vazios);
      return false;
    }
  }
  return true;
}

bool TForm_Cadastro_CTe::ValidaDadosCTe() {
  qv::app::TEmpresaConfiguracao cfg;
  // The CT-e check reads the MDF-e settings because the flag for integrated insurance is kept
  // there.
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  ContextoSaveCTe c;
  c.complementacao = FComplementacao;
  c.substituicao = FSubstituicao;
  c.seguroIntegrado = cfg.MDFe().segurointegrado();
  c.chaveCst = qv::text::Estreito<int>(IntDe(cdsDados, "CST"), "CST");
  c.hoje = qv::data::Date::Hoje();
  // The data sets are handed over by position, so their order here is part of the call.
  const auto falhas = qv::cte::ValidaDadosCTe(
      cdsDados,
      {&cdsNFCte, &cdsNFeCte, &cdsNFOutrosCte, &cdsDocAnteriores, &cdsPeso, &cdsModalAquaviarioContainer,
       &cdsModalAquaviarioBalsa},
      c);
  if (falhas.empty()) return true;
  // The tab of the first failure is shown, while the message carries the text of them all.
  MostraAba(falhas.front().aba);
  API::Mensagem(TextoFalhas(falhas), TmAdvertencia);
  return false;
}

// Opens an insertion and then puts a clone of the source in its place. The source itself is never
// changed, and the caller must still give the copy a code, a number and whatever else sets it
// apart.
void TForm_Cadastro_CTe::PreparaInclusao(const TCte& source) {
  Novo();
  auto copia = source.Clone();
  ObjetoEdit = std::move(copia);
}

void TForm_Cadastro_CTe::PreparaComplemento(const TCte& source) {
  qv::ui::EsperaAberta espera("Carregando Dados, aguarde...");
  // Set before the insertion opens, because Inserindo chooses by these flags what to fill in.
  FSubstituicao = false;
  FComplementacao = true;
  PreparaInclusao(source);
  auto& copia = static_cast<TCte&>(*ObjetoEdit);
  // The complement continues in the series of the original; -1 is passed when the original has
  // none.
  const auto n = TCte::GeraSerieNumero(qv::text::Estreito<int>(source.GetCampo("SERIE").TryInt64().value_or(-1), "SERIE"));
  // The clone still carries the original's code. A new one makes it a separate record.
  copia.RodaGenerator();
  copia.SetCampo("TIPOSERVICO", Variant(0));
  copia.SetCampo("TIPOCTE", Variant(1));
  if (n.size() > 1) {
    copia.SetCampo("SERIE", Variant(std::to_string(n[0])));
    copia.SetCampo("NUMERO", Variant(std::to_string(n[1])));
  }
  // The links back to the original: its number, its key and, in NUMCTEVINCULADO, its internal
  // code.
  copia.SetCampo("NUMEROCTEVINCULADO", source.GetCampo("NUMERO"));
  copia.SetCampo("CHAVECTEVINCULADO", source.GetCampo("CHAVE"));
  copia.SetCampo("NUMCTEVINCULADO", source.GetCampo("CODIGO"));
  // These belong to the original's authorisation and must not travel with the copy.
  for (const char* c : {"CHAVE", "PROTOCOLO", "RECIBO", "XML"}) copia.SetCampo(c, Variant(""));
  copia.SetCampo("DATAHORAEMISAO", Variant(editores::AgoraNaEmpresa()));
  // The complement starts with no amounts of its own, and the user types the difference.
  // CalculaValores below then derives the totals and taxes from zero.
  for (const char* c : {"VALORTOTAL", "VALORRECEBER", "VALORFRETE", "BCICMS"}) copia.SetCampo(c, Variant(0.0));
  copia.SetCampo("ALIQUOTAICMS", source.GetCampo("ALIQUOTAICMS"));
  // The new row takes the copy's values in place of the defaults.
  if (EmEdicao(&cdsDados)) cdsDados.Cancel();
  copia.ObjectToClientDataSet(cdsDados);
  cdsDados.Edit();
  CalculaValores();
  // Still an insertion, so this neither rereads addresses nor loads lists; it sets the status and
  // brings the party boxes into line with the copy.
  DepoisDeDeEditar();
  ConfiguraCampos();
}

}  // namespace qv::cte
