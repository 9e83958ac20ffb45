/*
 * Builds the window that keeps the correction letters of one CT-e, and by a small subclass those
 * of one CT-e OS. An EspecieCartaCorrecao carries the names, captions and correctable groups that
 * differ, while virtual methods read the letter and hand it to the matching driver class. The
 * fixed group tables fill the lists when the form is shown, the group chosen narrows the field
 * list, and the field chosen decides which value editor appears. codCte has to hold the document's
 * code before a search or an insertion, since both the filter and the new sequence number come
 * from it. The commands read the selected letter again from the database, pass it to the driver,
 * and search again where its state may have changed.
 */
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "fiscal/cte/envio/CteOSUtils.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::EditorLigado;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Adjacent literals are joined with nothing between them, so each piece keeps its own trailing
// space; losing one would run two words together. The text is display only: Inserindo puts it in
// the note box and it is not written to the letter's data row.
constexpr const char* kNotaLegal =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a prestacao "
    "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor "
    "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
    "data de emissao ou de saida. ";

// A pick list of text fields, created empty.
void CriaLista(qv::data::DataSet& ds, std::initializer_list<std::pair<const char*, int>> campos) {
  // The fields have to be defined before CreateDataSet, which builds the dataset from these
  // definitions. All of them are strings, including codes such as the CFOP.
  for (const auto& [nome, tamanho] : campos) ds.AddFieldDef(nome, qv::data::ftString, tamanho);
  ds.CreateDataSet();
}

// Adds one posted row, naming the fields so that the order of the pairs doesn't matter. Fields
// left out of the list are not set.
void Acrescenta(qv::data::DataSet& ds, std::initializer_list<std::pair<const char*, std::string>> valores) {
  ds.Append();
  for (const auto& [nome, v] : valores) ds.FieldByName(nome).SetValue(Variant(v));
  ds.Post();
}

}  // namespace

// The tag is what an item stores in GRUPO and the first half of each pair is what it stores in
// CAMPO; the second half is only the text shown. The same field name occurs in several groups
// (xNome is under toma03, emit and rem, among others), so a field identifies a correction only
// together with its group. Renaming a tag here would leave letters already saved with a group the
// lists no longer find.
const std::vector<GrupoCorrecao>& GruposCorrecaoCTe() {
  // Built once, on the first call, and then shared. Callers get a reference that stays valid for
  // the rest of the program.
  static const std::vector<GrupoCorrecao> grupos = {
    {"ide", "Corpo do CTE",
     {{"CFOP", "CFOP"},
     {"natOp", "NATUREZA DA OPERAÇÃO"},
     {"forPag", "FORMA DE PAGAMENTO DO SERVIÇO"},
     {"tpCTe", "Tipo do CT-e"},
     {"procEmi", "Identificador do processo de emissão do CT-e"},
     {"verProc", "Versão do processo de emissão"},
     {"refCTE", "Chave de acesso do CT-e referenciado"},
     {"cMunEnv", "Cód. do Município de envio do CT-e(Onde o documento foi transmitido)"},
     {"xMunEnv", "Nome do Município de envio do CT-e (Onde o documento foi transmitido)"},
     {"UFEnv", "Sigla da UF de envio do CT-e (de onde o documento foi transmitido)"},
     {"tpServ", "Tipo do Serviço"},
     {"cMunIni", "Cód do Município de início da prestação"},
     {"xMunIni", "Nome do Município do início da prestação"},
     {"UFIni", "UF do início da prestação"},
     {"cMunFim", "Código do Município de término da prestação"},
     {"xMunFim", "Nome do Município do término da prestação"},
     {"UFFim", "UF do término da prestação"},
     {"retira", "Ind se o Recebedor retira no Aerop, Filial, Porto ou Estação"},
     {"xDetRetira", "Detalhes do retira"},
     {"dhCont", "Data e Hora da entrada em contingência"},
     {"xJust", "Justificativa da entrada em contingência"}}},
    {"toma03", "Toma03",
     {{"xNome", "Razão Social"},
     {"xFant", "Nome Fantasia"},
     {"fone", "Telefone"},
     {"email", "Email"}}},
    {"toma04", "Toma04",
     {{"xNome", "Razão Social"},
     {"xFant", "Nome Fantasia"},
     {"fone", "Telefone"},
     {"email", "Email"}}},
    {"enderToma", "Tomador Serviço",
     {{"xLgr", "Endereço"},
     {"nro", "Número Endereço"},
     {"xCpl", "Complemento"},
     {"xBairro", "Bairro"},
     {"cMun", "Código do município (utilizar a tabela do IBGE)"},
     {"xMun", "Nome do município"},
     {"CEP", "CEP"},
     {"UF", "Sigla da UF"},
     {"cPais", "Código do país"},
     {"xPais", "Nome do país"}}},
    {"compl", "Dados complementares do CT-e",
     {{"xCaracAd", "Característica adicional do transporte"},
     {"xCaracSer", "Característica adicional do serviço"},
     {"xEmi", "Funcionário emissor do CTe"},
     {"xOrig", "Sigla ou cód interno Origem da Filial/Porto/Estação/Aeroporto"},
     {"xDest", "Sigla ou cód interno Destino da Filial/Porto/Estação/Aeroporto"},
     {"xRota", "Código da Rota de Entrega"},
     {"tpPer", "Tipo de data/período programado para entrega"},
     {"dProg", "Data programada"},
     {"dIni", "Data inicial"},
     {"dFim", "Data final"},
     {"tpHor", "Tipo de hora"},
     {"hProg", "Hora programada"},
     {"hIni", "Hora inicial"},
     {"hFim", "Hora final"},
     {"origCalc", "Município de origem para efeito de cálculo do frete"},
     {"destCalc", "Município de destino para efeito de cálculo do frete"},
     {"xObs", "Observações Gerais"}}},
    {"emit", "Emitente",
     {{"xNome", "Razão Social"},
     {"xFant", "Nome Fantasia"}}},
    {"enderEmit", "Endereço Emitente",
     {{"xLgr", "Endereço"},
     {"nro", "Número Endereço"},
     {"xCpl", "Complemento"},
     {"xBairro", "Bairro"},
     {"cMun", "Código Município"},
     {"xMun", "Descrição Município"},
     {"CEP", "CEP"},
     {"UF", "UF"},
     {"fone", "Telefone"}}},
    {"rem", "Dados do Remetente",
     {{"xNome", "Razão social ou nome do remetente"},
     {"xFant", "Nome fantasia"},
     {"fone", "Telefone"}}},
    {"enderReme", "Endereço Remetente",
     {{"xLgr", "Endereço"},
     {"nro", "Número Endereço"},
     {"xCpl", "Complemento"},
     {"xBairro", "Bairro"},
     {"cMun", "Código Município"},
     {"xMun", "Descrição Município"},
     {"CEP", "CEP"},
     {"UF", "UF"},
     {"cPais", "Código Pais"},
     {"xPais", "Descrição Pais"},
     {"fone", "Telefone"}}},
    {"infNF", "Informação Nota Fiscal",
     {{"nRoma", "Número do Romaneio da NF"},
     {"nPed", "Número do Pedido da NF"},
     {"serie", "Série Nota"},
     {"nDoc", "Número NF"},
     {"dEmi", "Data de Emissão"},
     {"vBC", "Valor da Base de Cálculo do ICMS"},
     {"vICMS", "Valor Total do ICMS"},
     {"vBCST", "Valor da Base de Cálculo do ICMS ST"},
     {"vST", "Valor Total do ICMS ST"},
     {"vProd", "Valor dos Produtos"},
     {"vNF", "Valor Nota Fiscal"},
     {"nCFOP", "CFOP Nota Fiscal"},
     {"nPeso", "Peso total em Kg"},
     {"PIN", "PIN SUFRAMA"},
     {"mod", "Modelo Nota"},
     {"dPrev", "Data prevista de entrega"}}},
    {"infOutros", "Informações dos demais documentos",
     {{"tpDoc", "Tipo de documento originário"},
     {"descOutros", "Descrição quando se tratar de 99-Outros"},
     {"nDoc", "Número"},
     {"dEmi", "Data de Emissão"},
     {"vDocFisc", "Valor do documento"},
     {"dPrev", "Data prevista de entrega"}}},
    {"infUnidTransp", "Inf. das Unid. de transp",
     {{"tpUnidTransp", "Tipo da Unidade de Transporte"},
     {"idUnidTransp", "Identificação da Unidade de Transporte"},
     {"qtdRat", "Quantidade rateada (Peso, Volume)"}}},
    {"lacUnidCarga", "Informações Lacre",
     {{"nLacre", "Número do lacre"}}},
    {"infUnidCarga", "Informações das Unidades de Carga",
     {{"tpUnidCarga", "Tipo da Unidade de Carga"},
     {"idUnidCarga", "Identificação da Unidade de Carga"},
     {"qtdRat", "Quantidade rateada (Peso, Volume)"}}},
    {"exped", "Informações do Expedidor da Carga",
     {{"CNPJ", "Número do CNPJ"},
     {"CPF", "Número do CPF"},
     {"IE", "Inscrição Estadual"},
     {"xNome", "Razão Social ou Nome"},
     {"fone", "Telefone"}}},
    {"enderExped", "Dados do endereço do Expedidor",
     {{"xLgr", "Logradouro"},
     {"nro", "Número"},
     {"xCpl", "Complemento"},
     {"xBairro", "Bairro"},
     {"cMun", "Cód. do município (utilizar a tabela do IBGE)"},
     {"xMun", "Nome do município"},
     {"CEP", "CEP"},
     {"UF", "Sigla da UF"},
     {"cPais", "Código do país"},
     {"xPais", "Nome do país"},
     {"email", "Endereço de email"}}},
    {"receb", "Recebedor",
     {{"CNPJ", "Número do CNPJ"},
     {"CPF", "Número do CPF"},
     {"IE", "Inscrição Estadual"},
     {"xNome", "Razão Social ou Nome"},
     {"fone", "Telefone"}}},
    {"enderReceb", "Dados do endereço do Recebedor",
     {{"xLgr", "Logradouro"},
     {"nro", "Número"},
     {"xCpl", "Complemento"}}},
    {"dest", "Dados do Destinatário",
     {{"xNome", "Razão Social ou Nome do destinatário"},
     {"fone", "Telefone"},
     {"ISUF", "Inscrição na SUFRAMA"}}},
    {"enderDest", "Endereço Destinatário",
     {{"xLgr", "Endereço"},
     {"nro", "Número Endereço"},
     {"xCpl", "Complemento"},
     {"xBairro", "Bairro"},
     {"cMun", "Cód do município (utilizar a tabela do IBGE)"},
     {"xMun", "Nome do município"},
     {"CEP", "CEP"},
     {"UF", "Sigla da UF"},
     {"cPais", "Código do país"},
     {"xPais", "Nome do país"},
     {"email", "Endereço de email"}}},
    {"vPrest", "Valores da Prestação de Serviço",
     {{"vRec", "Valor a Receber"}}},
    {"Comp", "Comp do Valor da Prestação",
     {{"xNome", "Nome do componente"}}},
    {"imp", "Informação ao Fisco",
     {{"infAdFisco", "Inf adicionais de interesse do Fisco"}}},
    {"ICMS", "Tributo",
     {{"vTotTrib", "Valor Total dos Tributo"}}},
    {"infCarga", "Inf. da Carga do CT-e",
     {{"vCarga", "Valor total da carga"},
     {"proPred", "Produto predominante"},
     {"xOutCat", "Outras características da carga"}}},
    {"infQ", "Inf. Quant da Carga do CT-e",
     {{"cUnid", "Código da Unidade de Medida"},
     {"tpMed", "Tipo da Medida"},
     {"qCarga", "Quantidade"}}},
  };
  return grupos;
}

const std::vector<GrupoCorrecao>& GruposCorrecaoCTeOS() {
  // Derived from the CT-e table, so a field added to one of the shared groups there turns up here
  // as well. A group missing from kDoCTe, such as toma04 or infNF, is not offered for the CT-e OS.
  static const std::vector<GrupoCorrecao> grupos = [] {
    // The CT-e's groups the CT-e OS has, under the tag and description it gives them.
    const struct {
      // tagCTe finds the group in the CT-e table and tag is the one the CT-e OS letter stores. A
      // null description keeps the CT-e's text: toma03 becomes toma with "Tomador Serviço", while
      // ide keeps "Corpo do CTE".
      const char* tagCTe;
      const char* tag;
      const char* descricao;
    } kDoCTe[] = {{"ide", "ide", nullptr},
                  {"toma03", "toma", "Tomador Serviço"},
                  {"enderToma", "enderToma", "Tomador Serviço End."},
                  {"compl", "compl", nullptr},
                  {"emit", "emit", nullptr},
                  {"enderEmit", "enderEmit", nullptr},
                  {"vPrest", "vPrest", nullptr},
                  {"Comp", "Comp", nullptr},
                  {"imp", "imp", nullptr}};
    std::vector<GrupoCorrecao> r;
    // The outer loop runs over kDoCTe, so the groups come out in its order and not in that of the
    // CT-e table. A tagCTe that matches nothing there is dropped silently, so a tag renamed in one
    // table has to be renamed in the other.
    for (const auto& d : kDoCTe) {
      for (const auto& g : GruposCorrecaoCTe()) {
        if (std::string_view(g.tag) != d.tagCTe) continue;
        // push_back stores a copy of the field list, which is why the text of procEmi can be
        // changed below without touching the CT-e's own shared table.
        r.push_back({d.tag, d.descricao ? d.descricao : g.descricao, g.campos});
        for (auto& [campo, descricao] : r.back().campos)
          if (std::string_view(campo) == "procEmi") descricao = "Identificador do processo de emissão do CT-e Os";
      }
    }
    return r;
  }();
  return grupos;
}

namespace {
// The values are positional and must follow the order of the members of EspecieCartaCorrecao. The
// last one is the address of the function and not its result, so the group table is built only
// when a form first asks for it.
constexpr EspecieCartaCorrecao kCartaCTe{"Form_Cadastro_Cc_Cte",
                                         "Carta de Correção",
                                         "TCTeCartaDeCorrecao",
                                         "TInformacoesCorrecao",
                                         "CODCTE",
                                         "CHAVECTE",
                                         "Chave de Acesso Ct-e",
                                         "Data e Hora",
                                         "CT-e",
                                         &GruposCorrecaoCTe};
// Same layout as kCartaCTe. The class names here must agree with the types TForm_Cadastro_Cc_CteOs
// reads and casts to, because the base form works from the names and the commands from the types.
constexpr EspecieCartaCorrecao kCartaCTeOS{"Form_Cadastro_Cc_CteOs",
                                           "Carta de Correção CT-e OS",
                                           "TCteOSCartaDeCorrecao",
                                           "TCteOSCartaDeCorrecaoItem",
                                           "CODCTEOS",
                                           "CHAVECTEOS",
                                           "Chave CTe Os",
                                           "Data Hora",
                                           "CT-e Os",
                                           &GruposCorrecaoCTeOS};
}  // namespace

// The public constructor delegates with the CT-e description; the one below does the work for both
// kinds.
TForm_Cadastro_Cc_Cte::TForm_Cadastro_Cc_Cte(QWidget* parent) : TForm_Cadastro_Cc_Cte(kCartaCTe, parent) {}

// Only structure is built here: datasets, editors and commands. The pick lists stay empty until
// FormShow, so nothing in this constructor may count on their rows.
TForm_Cadastro_Cc_Cte::TForm_Cadastro_Cc_Cte(const EspecieCartaCorrecao& especie, QWidget* parent)
    : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent), especie_(especie) {
  setObjectName(QString::fromLatin1(especie_.objeto));
  setWindowTitle(QString::fromUtf8(especie_.titulo));
  // Closing the window deletes it, so it has to be created with new, and a pointer kept by the
  // opener is no longer valid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = especie_.classe;
  NomeClasseItem = especie_.classeItem;
  // Joins the items to their letter: CODCARTACORRECAO of an item holds the CODIGO of the letter it
  // belongs to.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCARTACORRECAO";
  resize(1024, 640);
  using qv::core::ftDateTime;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // CODIGO and STATUS have to stay among these fields even though they are not meant for the user:
  // CodigoCarta and StatusLinha read them from the selected row.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"SEQUENCIA", ftInteger, 0, "Sequência "},
                                           {especie_.campoChave, ftString, 44, especie_.legendaChave},
                                           {"DATAHORA", ftDateTime, 0, especie_.legendaData},
                                           {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                           {especie_.campoDocumento, ftInteger, 0, especie_.documento, false},
                                           {"STATUS", ftInteger, 0, "Status", false}});
  // Has to come before the loops, which walk and look up the fields of cdsItens.
  PreparaItens();
  // Everything is hidden first and three columns are then shown again, so a field added to the
  // item class later doesn't appear in the grid by itself. NUMERO stays hidden there although it
  // has its own editor.
  for (int i = 0; i < cdsItens.FieldCount(); ++i) cdsItens.Fields(i).Visible = false;
  for (auto [campo, legenda] : {std::pair{"GRUPO", "Grupo"}, std::pair{"CAMPO", "Campo"}, std::pair{"VALOR", "Valor"}}) {
    cdsItens.FieldByName(campo).Visible = true;
    cdsItens.FieldByName(campo).DisplayLabel = legenda;
  }
  // These three lists live only in memory. DESCRICAO of the CFOP list is wide because it holds the
  // code and the description joined.
  CriaLista(cdsGrupos, {{"TAG", 30}, {"DESCRICAO", 80}});
  CriaLista(cdsCampos, {{"TAG", 30}, {"DESCRICAO", 80}, {"CAMPO", 50}});
  CriaLista(cdsCfop, {{"CFOP", 10}, {"DESCRICAO", 520}});

  // The letter.
  auto* dados = new QVBoxLayout(PaginaDados());
  auto* linha = new QFormLayout;
  // The sequence and the date are read-only because Inserindo sets them; the user doesn't number
  // or date a letter.
  auto* sequencia = EditorLigado<DbEdit>("edtSequencia", cdsDados, "SEQUENCIA");
  sequencia->setReadOnly(true);
  linha->addRow(QStringLiteral("Sequência"), sequencia);
  auto* data = EditorLigado<DbEdit>("edtDataHora", cdsDados, "DATAHORA");
  data->setReadOnly(true);
  linha->addRow(QStringLiteral("Data/Hora Emissão"), data);
  dados->addLayout(linha);
  auto* nota = new QPlainTextEdit;
  nota->setObjectName(QStringLiteral("mmNotaLegal"));
  nota->setEnabled(false);
  dados->addWidget(nota, 1);

  // The correction being typed.
  auto* item = new QFormLayout;
  // The item stores the group's TAG while the user sees its DESCRICAO: "Corpo do CTE" is chosen
  // and "ide" is kept.
  grupo_ = EditorLigado<DbLookupCombo>("lcbGrupo", cdsItens, "GRUPO");
  grupo_->SetLookup(&cdsGrupos, "TAG", "DESCRICAO");
  item->addRow(QStringLiteral("Grupo Alterado"), grupo_);
  // Lists cdsCampos, which FiltraCampos refills for one group at a time, and stores the field's
  // name, not its description.
  campo_ = EditorLigado<DbLookupCombo>("lcbCampo", cdsItens, "CAMPO");
  campo_->SetLookup(&cdsCampos, "CAMPO", "DESCRICAO");
  item->addRow(QStringLiteral("Campo Alterado"), campo_);
  // This editor and the CFOP list below are both bound to VALOR of the same item.
  // MostraEditorValor shows one and hides the other, so switching between them needs no copying of
  // the value.
  valor_ = EditorLigado<DbEdit>("edtValor", cdsItens, "VALOR");
  qv::core::gui::Maiusculas(valor_);
  cfop_ = EditorLigado<DbLookupCombo>("lcbCfop", cdsItens, "VALOR");
  cfop_->SetLookup(&cdsCfop, "CFOP", "DESCRICAO");
  auto* valores = new QHBoxLayout;
  valores->addWidget(valor_, 1);
  valores->addWidget(cfop_, 1);
  cfop_->hide();
  item->addRow(QStringLiteral("Valor Alterado"), valores);
  auto* numero = EditorLigado<DbEdit>("edtNumero", cdsItens, "NUMERO");
  qv::core::gui::Maiusculas(numero);
  item->addRow(QStringLiteral("Número Item Alterado"), numero);
  auto* painel = AbaDadosItem();
  // qobject_cast gives null for a page that has no layout yet, and such a page gets a vertical one
  // here.
  auto* caixa = qobject_cast<QBoxLayout*>(painel->layout());
  if (!caixa) caixa = new QVBoxLayout(painel);
  caixa->addLayout(item);
  caixa->addStretch();
  // QComboBox emits activated only for a choice made by the user, not for a change made by code.
  // That is why opening an item has to filter the fields itself, in editandoItem.
  connect(grupo_, &QComboBox::activated, this,
          [this] { qv::ui::guarded([this] { FiltraCampos(TxtDe(cdsItens, "GRUPO")); }); });
  connect(campo_, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { MostraEditorValor(); }); });

  // The commands on the selected letter, beside the base's bars.
  auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  // The ribbon is found by its object name. When it or its box layout isn't there, barras is null
  // and the bar is created without being placed in a layout.
  auto* barras = faixa ? qobject_cast<QBoxLayout*>(faixa->layout()) : nullptr;
  opcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  opcoes_->setObjectName(QStringLiteral("dxBarOpcoes"));
  // count() - 1 puts the bar before the last entry of the ribbon's layout instead of after it.
  if (barras) barras->insertWidget(barras->count() - 1, opcoes_);
  // Ties a signal to a method through guarded, so that an exception such as the "Selecione uma
  // CC-e." of CodigoCarta ends there and doesn't escape into Qt's event loop. It takes button and
  // action signals alike.
  const auto liga = [this](auto* origem, auto sinal, void (TForm_Cadastro_Cc_Cte::*f)()) {
    connect(origem, sinal, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
  };
  auto* envio = opcoes_->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  liga(envio, &QToolButton::clicked, &TForm_Cadastro_Cc_Cte::EnvioSimplificado);
  auto* menuBotao = opcoes_->addButton(QStringLiteral("btnOpcoesCCe"), QStringLiteral("Opções CCe"));
  // With InstantPopup a click opens the menu at once and the button triggers no action of its own.
  menuBotao->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(menuBotao);
  menu->addSection(QStringLiteral("Operações"));
  const auto acao = [&](const char* nome, const char* texto, void (TForm_Cadastro_Cc_Cte::*f)()) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    liga(a, &QAction::triggered, f);
  };
  acao("actImprimir", "Imprimir", &TForm_Cadastro_Cc_Cte::Imprimir);
  acao("actEnviarEmail", "Enviar Email", &TForm_Cadastro_Cc_Cte::EnviarEmail);
  menu->addSection(QStringLiteral("Serviços"));
  acao("actVerificarStatus", "Verificar Status da CC-e", &TForm_Cadastro_Cc_Cte::VerificarServico);
  menuBotao->setMenu(menu);
  // Without the permission the buttons stay visible but disabled, and disabling the menu button
  // closes off its three actions too. The permission is looked up under especie_.objeto, so the
  // CT-e and the CT-e OS letters are granted separately.
  if (!qv::core::gui::VerificaPermissao(especie_.objeto, "Opções Fiscais", false)) {
    envio->setEnabled(false);
    menuBotao->setEnabled(false);
  }
}

// The editors are child widgets, deleted by the Qt base destructor after the members of this class
// have been destroyed. They are detached here first, so that none still points at a dataset that
// is gone.
TForm_Cadastro_Cc_Cte::~TForm_Cadastro_Cc_Cte() { qv::core::gui::DesligaEditores(this); }

QWidget* TForm_Cadastro_Cc_Cte::EditorValor() const { return valor_; }
QWidget* TForm_Cadastro_Cc_Cte::ListaCfop() const { return cfop_; }

// The lists are filled before the base's FormShow, so whatever it displays already finds the rows
// for its look-ups.
void TForm_Cadastro_Cc_Cte::FormShow() {
  SetaValoresCDSTemporarios();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::FormShow();
}

// Runs each time the form is shown and empties every list before filling it, so showing it again
// doesn't duplicate rows and picks up changes in the CFOP table.
void TForm_Cadastro_Cc_Cte::SetaValoresCDSTemporarios() {
  cdsCfop.EmptyDataSet();
  qv::core::TClasseBase cfops("TCfop");
  // The description starts with the code, so the user can recognise either one: code 5353 with
  // description X is listed as "5353 - X", and VALOR receives just 5353.
  for (const auto& c : cfops.BDToList())
    Acrescenta(cdsCfop, {{"CFOP", c->GetCampo("CFOP").AsString()},
                         {"DESCRICAO", c->GetCampo("CFOP").AsString() + " - " + c->GetCampo("DESCRICAO").AsString()}});
  cdsGrupos.EmptyDataSet();
  for (const auto& g : especie_.grupos()) Acrescenta(cdsGrupos, {{"TAG", g.tag}, {"DESCRICAO", g.descricao}});
  // No group has an empty tag, so this empties the field list and brings back the plain value
  // editor unless the current item's field is a CFOP.
  FiltraCampos({});
}

// Rebuilds the field list for one group by exact, case-sensitive comparison of the tag: enderReceb
// gives the three rows xLgr, nro and xCpl. An empty or unknown tag leaves the list empty, without
// an error.
void TForm_Cadastro_Cc_Cte::FiltraCampos(const std::string& grupo) {
  cdsCampos.EmptyDataSet();
  for (const auto& g : especie_.grupos()) {
    if (grupo != g.tag) continue;
    for (const auto& [campo, descricao] : g.campos)
      Acrescenta(cdsCampos, {{"TAG", g.tag}, {"DESCRICAO", descricao}, {"CAMPO", campo}});
  }
  // The combo has to reload after the rows change, and the value editor is chosen last because it
  // depends on the item's current field.
  campo_->RecarregaLista();
  MostraEditorValor();
}

// Decides from the field stored in the item, not from the combo's text. A CFOP is picked from the
// list and anything else is typed.
void TForm_Cadastro_Cc_Cte::MostraEditorValor() {
  const std::string campo = TxtDe(cdsItens, "CAMPO");
  // Two names because the groups call it differently: CFOP in ide and nCFOP in infNF. Another
  // field that takes a CFOP would have to be added here.
  const bool cfop = campo == "CFOP" || campo == "nCFOP";
  cfop_->setVisible(cfop);
  valor_->setVisible(!cfop);
}

// The base goes first so that the item is open when its GRUPO is read. Ending in
// MostraEditorValor, this also gives a saved CFOP correction its list instead of the text box.
void TForm_Cadastro_Cc_Cte::editandoItem() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::editandoItem();
  // The field list follows the group of the correction opened.
  FiltraCampos(TxtDe(cdsItens, "GRUPO"));
}

// The value is changed before the base confirms the item; afterwards the row would already have
// been confirmed with the text as typed.
void TForm_Cadastro_Cc_Cte::confirmaItem() {
  // Whatever way the value came in (typed, pasted), it is kept in upper case.
  if (cdsItens.FindField("VALOR")) PoeEm(cdsItens, "VALOR", Variant(qv::text::Maiusculas(TxtDe(cdsItens, "VALOR"))));
  TForm_heranca_cadastro_Ribbon_mestredetalhe::confirmaItem();
}

// The commands act on the row selected in the list, so their bar is hidden while the data page is
// open. The null check covers a page change that happens before the constructor has created the
// bar.
void TForm_Cadastro_Cc_Cte::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change();
  if (opcoes_) opcoes_->setVisible(PageControl()->currentWidget() != AbaDados());
}

// Restricts the search to the letters of the document in codCte. The field differs by kind: CODCTE
// for a CT-e, CODCTEOS for a CT-e OS.
bool TForm_Cadastro_Cc_Cte::AntesDePesquisar() {
  ObjetoPesquisa->SetFiltro(especie_.campoDocumento, qv::core::tcIgual, Variant(static_cast<std::int64_t>(codCte)), {}, true);
  return true;
}

// The base prepares the new row first and the values are put in after it, so they aren't lost to
// that preparation.
void TForm_Cadastro_Cc_Cte::Inserindo() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Inserindo();
  PoeEm(cdsDados, especie_.campoDocumento, Variant(static_cast<std::int64_t>(codCte)));
  // The number is taken when the insertion starts, not when the letter is saved: with 2 as the
  // last sequence the new letter gets 3. UltimaSequencia is virtual, so each kind counts its own
  // letters.
  PoeEm(cdsDados, "SEQUENCIA", Variant(UltimaSequencia() + 1));
  PoeEm(cdsDados, "DATAHORA", Variant(qv::data::DateTime::Agora()));
  if (auto* nota = findChild<QPlainTextEdit*>(QStringLiteral("mmNotaLegal"))) nota->setPlainText(QString::fromUtf8(kNotaLegal));
  // Clears the corrections of the letter shown before, which would otherwise appear under the new
  // one.
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
}

// Returns -1 when no row is selected, a value that matches neither 0 (not registered) nor 1
// (registered). The status checks then let the command through, and for printing and mailing
// LeCarta stops it with "Selecione uma CC-e.".
int TForm_Cadastro_Cc_Cte::StatusLinha() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return -1;
  return qv::text::Estreito<int>(IntDe(cdsPesquisa, "STATUS"), "STATUS");
}

// Throws instead of returning an empty code, so the callers can pass the result straight to Read.
std::string TForm_Cadastro_Cc_Cte::CodigoCarta() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) throw qv::core::AppError("Selecione uma CC-e.");
  return std::to_string(IntDe(cdsPesquisa, "CODIGO"));
}

// Reads the whole letter by its code, since the row in the list has only a few columns. A failed
// Read, for instance because the letter was deleted in the meantime, gives the same message as no
// selection. The caller owns the object returned.
std::unique_ptr<qv::core::TClasseBase> TForm_Cadastro_Cc_Cte::LeCarta() const {
  auto carta = std::make_unique<TCTeCartaDeCorrecao>();
  if (!carta->Read(CodigoCarta())) throw qv::core::AppError("Selecione uma CC-e.");
  return carta;
}
int TForm_Cadastro_Cc_Cte::UltimaSequencia() const {
  return qv::reports::TConsulta().GetNumeroCartaDeCorrecaoCte(codCte);
}
// The cast to a reference throws std::bad_cast when the letter is of the other kind. LeCarta and
// the four methods that take the letter therefore have to be overridden together.
void TForm_Cadastro_Cc_Cte::Registra(qv::core::TClasseBase& c) {
  TCteUtils(false).GerarCartaDeCorrecao(dynamic_cast<TCTeCartaDeCorrecao&>(c));
}
void TForm_Cadastro_Cc_Cte::ImprimeCarta(qv::core::TClasseBase& c) {
  TCteUtils(false).ImprimeCartaDeCorrecao(dynamic_cast<TCTeCartaDeCorrecao&>(c));
}
void TForm_Cadastro_Cc_Cte::EnviaCarta(qv::core::TClasseBase& c) {
  TCteUtils(false).EnviaEmailCC(dynamic_cast<TCTeCartaDeCorrecao&>(c));
}
void TForm_Cadastro_Cc_Cte::ConsultaCarta(qv::core::TClasseBase& c, int sequencia) {
  TCteUtils(false).VerificaStatusCCe(dynamic_cast<TCTeCartaDeCorrecao&>(c), sequencia);
}

// A registered letter can't be removed; any other status, and also an empty list, goes on to the
// base's own deletion.
bool TForm_Cadastro_Cc_Cte::Excluir() {
  if (StatusLinha() == 1) {
    API::Mensagem(std::string("CC-e já Registrada e vinculada ao ") + especie_.documento + ".Exclusão não permitida!",
                  TmAdvertencia);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon_mestredetalhe::Excluir();
}

// The search runs after the driver returns, so the list shows the status left by the sending. If
// reading or sending throws, it is skipped and the list stays as it was.
void TForm_Cadastro_Cc_Cte::EnvioSimplificado() {
  auto carta = LeCarta();
  Registra(*carta);
  Pesquisar();
}

// Only status 0 is refused. The check uses the status in the list, which is as recent as the last
// search, while the letter printed is read afresh.
void TForm_Cadastro_Cc_Cte::Imprimir() {
  if (StatusLinha() == 0) {
    API::Mensagem(std::string("CC-e não registrada e vinculada ao ") + especie_.documento + ".Impressão não permitida!",
                  TmAdvertencia);
    return;
  }
  auto carta = LeCarta();
  ImprimeCarta(*carta);
}

// Refuses an unregistered letter in the same way as Imprimir, before anything is read.
void TForm_Cadastro_Cc_Cte::EnviarEmail() {
  if (StatusLinha() == 0) {
    API::Mensagem(
        std::string("CC-e não registrada e vinculada ao ") + especie_.documento + ".Envio de email não permitido!",
        TmAdvertencia);
    return;
  }
  auto carta = LeCarta();
  // The mailing driver may leave its wait screen up when it fails.
  struct FechaEspera {
    // The destructor runs both on a normal return and when EnviaCarta throws. It is declared after
    // LeCarta, so a letter that can't be read leaves the wait screen untouched.
    ~FechaEspera() { API::TelaEspera(false); }
  } fecha;
  EnviaCarta(*carta);
}

void TForm_Cadastro_Cc_Cte::VerificarServico() {
  auto carta = LeCarta();
  // A sequence that is null or not a whole number goes to the driver as 0. There is no status
  // test, since asking is useful for a letter in either state.
  ConsultaCarta(*carta, qv::text::Estreito<int>(carta->GetCampo("SEQUENCIA").TryInt64().value_or(0), "SEQUENCIA"));
  Pesquisar();
}

// Everything specific to the CT-e OS is in kCartaCTeOS and the overrides below; the screen, the
// filters and the status rules are inherited. codCte holds the code of the CT-e OS here.
TForm_Cadastro_Cc_CteOs::TForm_Cadastro_Cc_CteOs(QWidget* parent) : TForm_Cadastro_Cc_Cte(kCartaCTeOS, parent) {}

// The concrete type matters: the overrides below cast to TCteOSCartaDeCorrecao, which the base
// version of this method doesn't create.
std::unique_ptr<qv::core::TClasseBase> TForm_Cadastro_Cc_CteOs::LeCarta() const {
  auto carta = std::make_unique<TCteOSCartaDeCorrecao>();
  if (!carta->Read(CodigoCarta())) throw qv::core::AppError("Selecione uma CC-e.");
  return carta;
}
// Uses the CT-e OS query, because codCte is a CT-e OS code here and the CT-e query would look it
// up among the wrong documents.
int TForm_Cadastro_Cc_CteOs::UltimaSequencia() const {
  return qv::reports::TConsulta().GetNumeroCartaDeCorrecaoCteOs(codCte);
}
void TForm_Cadastro_Cc_CteOs::Registra(qv::core::TClasseBase& c) {
  TCteOSUtils().GerarCartaDeCorrecao(dynamic_cast<TCteOSCartaDeCorrecao&>(c));
}
void TForm_Cadastro_Cc_CteOs::ImprimeCarta(qv::core::TClasseBase& c) {
  TCteOSUtils().ImprimeCartaDeCorrecao(dynamic_cast<TCteOSCartaDeCorrecao&>(c));
}
void TForm_Cadastro_Cc_CteOs::EnviaCarta(qv::core::TClasseBase& c) {
  TCteOSUtils().EnviaEmailCC(dynamic_cast<TCteOSCartaDeCorrecao&>(c));
}
// VerificarServico calls this with the sequence already narrowed to int, and searches again once
// it returns.
void TForm_Cadastro_Cc_CteOs::ConsultaCarta(qv::core::TClasseBase& c, int sequencia) {
  TCteOSUtils().VerificaStatusCCe(dynamic_cast<TCteOSCartaDeCorrecao&>(c), sequencia);
}

}  // namespace qv::cte
