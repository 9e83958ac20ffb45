/*
 * Builds the entry windows of the small registers from definition tables that give the grid
 * columns, editors, starting values, save rule and hooks. The shared constructor turns each editor
 * entry into a widget bound to cdsDados; FormShow then loads the lists, and FiltraListas narrows
 * them to what suits the current record. The save rule runs before the base window stores
 * anything. The lists sit in listas_ in the order of the T::Lista editors, and the methods that
 * walk them rely on counting the same way. The NCM and CFOP windows add their own search and
 * editing, because their rows lie over a national table. The last function registers the windows
 * by name.
 */
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "platform/text/Texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "app/sessao/ListasIbsCbs.h"
#include "app/sessao/Sistema.h"
#include "core/net/Sessao.h"
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "platform/data/DataSet.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "registers/CfopCliente.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::registers {

using namespace qv::core;
using qv::core::gui::API;
using T = TTipoEditor;

namespace classificacao_detail {

// Another row of the class, of the logged company, whose fields equal the given values; its
// description, or nothing.
std::optional<std::string> OutroRegistro(const char* classe, std::int64_t chave,
                                          std::initializer_list<std::pair<const char*, Variant>> iguais) {
  auto o = TRegistroClasses::CriaOuGenerica(classe);
  for (const auto& [campo, valor] : iguais) o->SetFiltro(campo, tcIgual, valor);
  // A stored record leaves itself out, or it would clash with its own row at each save. A new one
  // has key 0 and nothing to leave out.
  if (chave > 0) o->SetFiltro("CODIGO", tcDiferente, Variant(chave));
  qv::data::DataSet ds;
  o->CriaCamposCDS(ds, true);
  o->BDToClientDataset(ds);
  if (!ds.Active() || ds.IsEmpty()) return std::nullopt;
  ds.First();
  const auto* descricao = ds.FindField("DESCRICAO");
  // A row without a description field still answers an empty text, which differs from nullopt:
  // callers test whether a row was found, not whether the text is filled.
  return descricao ? descricao->AsString() : std::string();
}

std::int64_t Chave(const TForm_Cadastro_Classificacao& j) {
  // A key that is null or not an integer counts as 0, the value OutroRegistro takes for a new
  // record.
  return j.cdsDados.FieldByName("CODIGO").Value().TryInt64().value_or(0);
}

std::string Texto(const TForm_Cadastro_Classificacao& j, const char* campo) {
  return j.cdsDados.FieldByName(campo).AsString();
}

// One main location per company, and the main one is active.
bool RegraLocalEstoque(TForm_Cadastro_Classificacao& j) {
  const bool principal = Texto(j, "PRINCIPAL") == "S";
  // ValorLido answers the value the record had when editing began, and an empty text for a new
  // record, so a new location marked as main counts as a change.
  const bool eraPrincipal = j.ValorLido("PRINCIPAL") == "S";
  // The other rows are queried only when the flag is being turned on. Renaming the location that
  // is already main skips the query.
  if (principal && !eraPrincipal) {
    if (auto outro = OutroRegistro("TLocalEstoque", Chave(j), {{"PRINCIPAL", Variant("S")}})) {
      API::Mensagem("Já existe um estoque marcado como principal\nFavor desmarcar a opção do local de estoque abaixo "
                    ":\nDescrição : " + *outro,
                    TmAviso);
      return false;
    }
  }
  // Taking the flag off asks first, and answering no stops the save. A new location that was never
  // main is not asked about.
  if (!principal && eraPrincipal &&
      !API::Mensagem("Deseja realmente desmarcar principal desde local estoque?", TmConfirma))
    return false;
  // This looks at the values about to be saved, so it catches both inactivating the main location
  // and marking an inactive one as main.
  if (principal && Texto(j, "ATIVO") != "S") {
    API::Mensagem("Não é possível inativar o local de estoque principal, verifique.", TmAviso);
    return false;
  }
  return true;
}

// One FCP row per state of the company, checked against the stored rows (the database's unique
// index holds it under concurrent saves too).
bool RegraFcpTransporte(TForm_Cadastro_Classificacao& j) {
  const Variant uf = j.cdsDados.FieldByName("CODUF").Value();
  // With no state chosen there is nothing to compare, and this rule lets the record through.
  if (uf.IsEmptyOrNull()) return true;
  if (OutroRegistro("TFcpTransporte", Chave(j), {{"CODUF", uf}})) {
    API::Mensagem("UF já inserida anteriormente!", TmAdvertencia);
    return false;
  }
  return true;
}

// The banks are reference data common to every company (FEBRABAN's clearing codes, shipped with the
// installation): a company's session reads them and writes none, so one company cannot rename or add
// a bank under another's accounts. The window lists them; a save says so instead of failing in the
// database.
// The service's LC 116 item and NBS, as the register holds them ("14.01", "120011000").
std::string ItemDoServico(const qv::data::DataSet& registro) {
  const auto* f = registro.FindField("CODFEDERAL");
  return f ? nfse::ibscbs::ItemDe(f->AsString()) : std::string();
}
std::string NbsDoServico(const qv::data::DataSet& registro) {
  const auto* f = registro.FindField("NBS");
  return f && !f->IsNull() ? nfse::ibscbs::NbsDigitos(f->AsString()) : std::string();
}
// The correlation's row of the service's item and NBS (the national NFS-e's annex VIII); none while
// either is missing or the annex pairs them nowhere.
const nfse::ibscbs::Correlacao* CorrelacaoDoServico(const qv::data::DataSet& registro) {
  // Null is a normal answer: the indicator and CST filters then admit all rows, and
  // EscolheuServico changes nothing.
  return nfse::ibscbs::CorrelacaoDe(ItemDoServico(registro), NbsDoServico(registro));
}

// The operation indicators of the national NFS-e (its annex VII), each with the place it names.
void ListaIndicadores(qv::data::DataSet& lista) {
  using enum qv::data::TFieldType;
  // The list is rebuilt from nothing on each call. TEXTO begins with the code, so the combo shows
  // code, operation and place in one line.
  lista.Close();
  lista.ClearFieldDefs();
  lista.AddFieldDef("CODIGO", ftString, 6);
  lista.AddFieldDef("TEXTO", ftString, 400);
  lista.CreateDataSet();
  for (const auto& i : nfse::ibscbs::Indicadores()) {
    lista.Append();
    lista.FieldByName("CODIGO").SetAsString(i.codigo);
    lista.FieldByName("TEXTO").SetAsString(i.codigo + " - " + i.operacao + ": " + i.local);
    lista.Post();
  }
  lista.First();
}

// The indicators the correlation gives the service's item and NBS; every one while it gives none.
bool IndicadorDoServico(const qv::data::Registro& linha, const qv::data::DataSet& registro) {
  if (!CorrelacaoDoServico(registro)) return true;
  // The row is judged by its CODIGO alone, the column ListaIndicadores fills with the bare code.
  return nfse::ibscbs::IndicadorAdmitido(ItemDoServico(registro), NbsDoServico(registro), linha["CODIGO"].AsString());
}

// A service's CST: one of the classifications the correlation lists for its item and NBS; any while it
// lists none.
bool CstDoServico(const qv::data::Registro& linha, const qv::data::DataSet& registro) {
  const auto* c = CorrelacaoDoServico(registro);
  if (!c || c->classificacoes.empty()) return true;
  const std::string cst(qv::text::Apara(linha["CST"].AsString()));
  // A classification code begins with its CST, so its first three characters are compared:
  // "000001" belongs to CST "000".
  for (const auto& k : c->classificacoes)
    if (k.substr(0, 3) == cst) return true;
  return false;
}

// A service's classification of the IBS/CBS: one of its CST whose documents name one a service is
// billed in (the service note, the NF-e that bills it with goods, the CT-e of a carriage), and one the
// correlation lists for its item and NBS where it lists any.
bool ClassificacaoDeServico(const qv::data::Registro& linha, const qv::data::DataSet& registro) {
  const auto* cst = registro.FindField("CSTIBSCBS");
  // Both sides are trimmed so that padding does not make equal codes differ. A record without the
  // CST field is offered no classification.
  if (!cst || qv::text::Apara(linha["CST"].AsString()) != qv::text::Apara(cst->AsString())) return false;
  // Where the correlation lists classifications, that list alone decides once the CST matches; the
  // documents column is read only when it lists none.
  if (const auto* c = CorrelacaoDoServico(registro); c && !c->classificacoes.empty()) {
    const std::string codigo(qv::text::Apara(linha["CCLASSTRIB"].AsString()));
    return std::find(c->classificacoes.begin(), c->classificacoes.end(), codigo) != c->classificacoes.end();
  }
  const std::string documentos = linha["DOCUMENTOS"].AsString();
  // One of these documents is enough for the row to be offered.
  for (const char* d : {"NFSe", "NFe", "NFCe", "CTe", "CTeOS"})
    if (qv::text::ClassificacaoPermiteDocumento(documentos, d)) return true;
  return false;
}

std::string ReducoesDoServico(const qv::data::DataSet& lista) { return qv::app::ReducoesDaClassificacao(lista); }

// Picking the service's federal item or its NBS offers the correlation's codes: an indicator, or a
// classification, the correlation does not give them is replaced by its first one.
void EscolheuServico(TForm_Cadastro_Classificacao& j, const char* campo) {
  // SelecionaCodigo calls this after any code is picked, so other fields, such as the CNAE, leave
  // here. The names are compared as text, not as pointers.
  if (std::string_view(campo) != "CODSERVICO" && std::string_view(campo) != "NBS") return;
  const auto* c = CorrelacaoDoServico(j.cdsDados);
  if (!c) return;
  const std::string item = ItemDoServico(j.cdsDados), nbs = NbsDoServico(j.cdsDados);
  const auto indicadores = nfse::ibscbs::IndicadoresDoServico(item, nbs);
  // An indicator the service admits is kept. Otherwise the correlation's first one is taken if the
  // indicator table knows it, and failing that the first of the service's own indicators.
  if (!indicadores.empty() && !nfse::ibscbs::IndicadorAdmitido(item, nbs, Texto(j, "CINDOP")))
    j.cdsDados.FieldByName("CINDOP").SetAsString(c->indicadores.empty() || !nfse::ibscbs::IndicadorDe(c->indicadores.front())
                                                     ? indicadores.front()
                                                     : c->indicadores.front());
  const std::string classe(qv::text::Apara(Texto(j, "CCLASSTRIB")));
  if (!c->classificacoes.empty() &&
      std::find(c->classificacoes.begin(), c->classificacoes.end(), classe) == c->classificacoes.end()) {
    // The classification and its CST are set together: "000001" brings "000". With the old CST
    // left in place, the filter by CST would hide the new code and RegraServico would refuse the
    // save.
    j.cdsDados.FieldByName("CCLASSTRIB").SetAsString(c->classificacoes.front());
    j.cdsDados.FieldByName("CSTIBSCBS").SetAsString(c->classificacoes.front().substr(0, 3));
  }
}

// The classification offered under the service's CST: a code the list no longer shows for it (the CST
// changed, or it was typed elsewhere) is refused naming both; an indicator of the operation the
// correlation does not give the service's item and NBS, naming them.
bool RegraServico(TForm_Cadastro_Classificacao& j) {
  const std::string cst(qv::text::Apara(Texto(j, "CSTIBSCBS"))), classe(qv::text::Apara(Texto(j, "CCLASSTRIB")));
  const std::string indicador(qv::text::Apara(Texto(j, "CINDOP")));
  // The indicator is checked only when one is filled in and the correlation knows the service's
  // item and NBS; an empty one passes.
  if (!indicador.empty() && CorrelacaoDoServico(j.cdsDados) &&
      !nfse::ibscbs::IndicadorAdmitido(ItemDoServico(j.cdsDados), NbsDoServico(j.cdsDados), indicador)) {
    API::Mensagem("O indicador da operação " + indicador + " não se aplica ao item " + ItemDoServico(j.cdsDados) +
                      " com a NBS " + nfse::ibscbs::NbsComPontos(NbsDoServico(j.cdsDados)) +
                      " (Anexo VIII da NFS-e nacional).",
                  TmAviso);
    return false;
  }
  // A service with neither code is accepted; once one of the two is filled, the classification
  // becomes required.
  if (cst.empty() && classe.empty()) return true;
  auto* combo = qobject_cast<QComboBox*>(j.Editor("CCLASSTRIB"));
  // Index -1 means the list, as filtered for this service, does not hold the record's code. The
  // check therefore relies on FiltraListas having run after the last change of item, NBS or CST.
  if (classe.empty() || (combo && combo->currentIndex() < 0)) {
    API::Mensagem(classe.empty() ? "Informe a classificação tributária (cClassTrib) do CST " + cst + " do IBS/CBS."
                                 : "A classificação " + classe + " não é do CST " + cst +
                                       " do IBS/CBS ou não se aplica a serviços.",
                  TmAviso);
    return false;
  }
  return true;
}

bool RegraBanco(TForm_Cadastro_Classificacao&) {
  // The answer is false whatever the record holds, so both Incluir and Gravar stop after this
  // message.
  API::Mensagem("Os bancos são comuns a todas as empresas e vêm com a instalação: não são incluídos nem "
                "alterados por uma empresa.", TmAviso);
  return false;
}

// The entries run: object name, title, record class, grid columns, editors, starting values, then
// an optional rule and hooks. The last name in the two KDS editors is the field that shows them:
// their rows appear while DISPARAKDS is "S", and since a new group starts with "N", they start
// hidden.
const TDefinicaoCadastro kGrupo{
    "Form_Cadastro_Grupo",
    "Cadastro de Grupo",
    "TGrupo",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 50, "Descrição"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo},
     {"DESCRICAO", "Descrição", T::Maiusculas},
     {"PORTADISPARO", "Porta de Disparo", T::Inteiro},
     {"DISPARAKDS", "Dispara Tela de KDS", T::SimNao},
     {"PRIORIDADEKDS", "Prioridade de Exibição", T::Inteiro, nullptr, nullptr, nullptr, nullptr, "DISPARAKDS"},
     {"TEMPOPREPAROKDS", "Tempo de Preparo", T::Inteiro, nullptr, nullptr, nullptr, nullptr, "DISPARAKDS"}},
    {{"PORTADISPARO", "1"}, {"DISPARAKDS", "N"}}};

// The grid shows the group's name, while the editor stores its key in CODGRUPO, chosen from the
// TGrupo list.
const TDefinicaoCadastro kSubGrupo{
    "Form_Cadastro_SubGrupo",
    "Cadastro de SubGrupos",
    "TSubGrupo",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODEXSUBGRUPO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 60, "Descrição"},
     {"NOMEGRUPO", ftString, 50, "Grupo"}},
    {{"CODEXSUBGRUPO", "Código", T::Codigo},
     {"DESCRICAO", "Descrição", T::Maiusculas},
     {"CODGRUPO", "Grupo", T::Lista, "TGrupo", "CODIGO", "DESCRICAO"}},
    {}};

const TDefinicaoCadastro kMarca{
    "Form_Cadastro_Marca",
    "Cadastro de Marca",
    "TMarca",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 60, "Descrição"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo}, {"DESCRICAO", "Descrição", T::Maiusculas}},
    {}};

const TDefinicaoCadastro kFabricante{
    "Form_Cadastro_Fabricante",
    "Cadastro Fabricante",
    "TFabricante",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 60, "Descrição"},
     {"CNPJ", ftString, 20, "Cnpj"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo},
     {"DESCRICAO", "Descrição", T::Maiusculas},
     {"RAZAOSOCIAL", "Razão Social", T::Maiusculas},
     {"CNPJ", "Cnpj", T::Texto},
     {"EMAIL", "Email", T::Texto},
     {"SITE", "Site", T::Texto}},
    {}};

const TDefinicaoCadastro kInformacaoComplementar{
    "Form_Cadastro_Informacao_Complementar",
    "Cadastro Informações Complementares",
    "TInformacaoComplementar",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 60, "Descrição(Título)"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo},
     {"DESCRICAO", "Descrição(Título)", T::Maiusculas},
     {"INFCOMPLEMENTAR", "Informação Complementar", T::Memo}},
    {}};

// The company's row of a national CNAE: the one it lists, or a new one added to its activities.
qv::data::Variant CnaeDaEmpresa(const qv::core::TClasseBase& nacional) {
  // The service stores the key of the company's own activity row, not the national key. This
  // function turns one into the other and is the chaveDoEscolhido of the CNAE editor.
  const Variant codigo = nacional.GetCampo("CODIGO");
  const Variant empresa(qv::core::EmpresaLogada());
  auto cnae = qv::core::TRegistroClasses::CriaOuGenerica("TCnae");
  cnae->SetFiltro("CODIGOTIPO", qv::core::tcIgual, codigo);
  cnae->SetFiltro("CODEMPRESA", qv::core::tcIgual, empresa);
  if (cnae->Read()) return cnae->GetCampo("CODIGO");
  auto novo = qv::core::TRegistroClasses::CriaOuGenerica("TCnae");
  novo->SetCampo("CODIGOTIPO", codigo);
  novo->SetCampo("CODEMPRESA", empresa);
  // This runs at the pick, before the service itself is saved.
  novo->Insere();
  // The first object still carries both filters, so reading it again finds the row just inserted
  // and gives its key.
  cnae->Read();
  return cnae->GetCampo("CODIGO");
}

// Picking the federal item writes its number to CODFEDERAL, the field ItemDoServico reads, so the
// correlation has no item to work with until one is filled in. The CST narrows the classification
// list in turn. The starting pair "000" and "000001" agrees with the rule that a classification
// begins with its CST.
const TDefinicaoCadastro kServico{
    "Form_Cadastro_Servico",
    "Cadastro Serviço",
    "TServico",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 60, "Descrição"},
     {"VALOR", ftFloat, 0, "Valor Serviço"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo},
     {"DESCRICAO", "Descrição", T::Maiusculas},
     {"VALOR", "Valor Serviço", T::Numero},
     {"ALIQUOTAISS", "Alíquota ISS", T::Numero},
     {"CODMUNICIPAL", "Item Lista Municipal", T::Texto},
     // Picking an item gives the service its federal and municipal item numbers.
     {"CODSERVICO", "Item Lista Federal", T::CodigoComNome, "TServicoTipo", "CODIGO", "DESCRICAO", "NUMERO", nullptr,
      "NOMESERVICO", {"CODFEDERAL", "CODMUNICIPAL"}},
     // The activity by its national code (CNAE 2.3, seven digits: 6920601), from the national table: the
     // company's activities take one it had not listed.
     {"CNAE", "Cnae", T::CodigoComNome, "TCnaeTipo", "CODIGO", "DESCRICAO", nullptr, nullptr, "CNAEDESCRICAO", {},
      "CNAETIPO", CnaeDaEmpresa},
     // The Nomenclatura Brasileira de Serviços, shown and typed as its table writes it (1.2001.10.00).
     {"NBS", "NBS", T::CodigoComNome, "TNbs", "CODIGO", "DESCRICAO", nullptr, nullptr, "NBSDESCRICAO"},
     {"CSTPIS", "CST Pis", T::Lista, "TCstPis", "CODIGO", "DESCRICAO", "CSTPIS"},
     {"CSTCOFINS", "CST Cofins", T::Lista, "TCstCofins", "CODIGO", "DESCRICAO", "CSTCOFINS"},
     {"ALIQUOTAPIS", "Alíquota PIS", T::Numero},
     {"ALIQUOTACOFINS", "Alíquota Cofins", T::Numero},
     {"ISSRETIDO", "ISS Retido", T::SimNao},
     // The reform's codes of the service (LC 214/2025), which the documents that bill it take: the
     // operation's indicator, its CST and classification, offered as the national NFS-e's correlation
     // gives them for the service's item and NBS.
     {"CINDOP", "Indicador da Operação", T::Lista, nullptr, "CODIGO", "TEXTO", nullptr, nullptr, nullptr, {}, nullptr,
      nullptr, IndicadorDoServico, ListaIndicadores},
     {"CSTIBSCBS", "CST IBS/CBS", T::Lista, "TCstIbsCbs", "CST", "DESCRICAO", "CST", nullptr, nullptr, {}, nullptr,
      nullptr, CstDoServico},
     {"CCLASSTRIB", "Classificação IBS/CBS", T::Lista, "TClassificacaoTributaria", "CCLASSTRIB", "DESCRICAO",
      "CCLASSTRIB", nullptr, nullptr, {}, nullptr, nullptr, ClassificacaoDeServico, nullptr, ReducoesDoServico}},
    {{"ISSRETIDO", "N"}, {"CSTPIS", "1"}, {"CSTCOFINS", "1"}, {"CSTIBSCBS", "000"}, {"CCLASSTRIB", "000001"}},
    RegraServico,
    // A new service's PIS and COFINS rates are the company's, as its session holds them.
    [](TForm_Cadastro_Classificacao& j) {
      // Without a system instance the rates stay as the new record has them.
      if (const auto* sistema = qv::app::TSistema::Instancia())
        for (const auto& [campo, valor] : {std::pair{"ALIQUOTAPIS", sistema->AliquotaPis()},
                                           std::pair{"ALIQUOTACOFINS", sistema->AliquotaCofins()}})
          if (auto* f = j.cdsDados.FindField(campo)) f->SetValue(qv::data::Variant(valor));
    },
    EscolheuServico};

const TDefinicaoCadastro kFcpTransporte{
    "Form_Cadastro_Fcp_Transporte",
    "Cadastro Fcp Transporte",
    "TFcpTransporte",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"UF", ftString, 2, "UF Fcp"},
     {"DESCRICAOUF", ftString, 60, "Estado"},
     {"PERCENTFCP", ftFloat, 0, "Percentual Fcp"}},
    {{"CODUF", "Uf - Estado", T::Lista, "TEstado", "CODIGO", "NOME"},
     {"PERCENTFCP", "Percentual Fcp", T::Numero}},
    {},
    RegraFcpTransporte};

// A new location starts active and not main, so RegraLocalEstoque lets it through without a
// message unless the user marks it as main.
const TDefinicaoCadastro kLocalEstoque{
    "Form_Cadastro_LocalEstoque",
    "Cadastro de estoque",
    "TLocalEstoque",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
     {"DESCRICAO", ftString, 20, "Descrição"},
     {"PRINCIPAL", ftString, 1, "Status"},
     {"ATIVO", ftString, 1, "Ativo"}},
    {{"CODIGOEXTERNO", "Código", T::Codigo},
     {"DESCRICAO", "Nome", T::Maiusculas},
     {"ATIVO", "Ativo", T::SimNao},
     {"PRINCIPAL", "Principal", T::SimNao}},
    {{"ATIVO", "S"}, {"PRINCIPAL", "N"}},
    RegraLocalEstoque};

const TDefinicaoCadastro kBanco{
    "Form_Cadastro_Banco",
    "Cadastro de Bancos",
    "TBanco",
    {{"CODIGO", ftInteger, 0, "Código interno", false},
     {"NUMERO", ftString, 5, "Número"},
     {"NOME", ftString, 100, "Nome"}},
    {{"NUMERO", "Número", T::Texto}, {"NOME", "Nome", T::Maiusculas}},
    {},
    RegraBanco};

// T::Codigo makes a read-only box, so of these four fields only the MVA percentage can be typed;
// the others come from the national row.
const TDefinicaoCadastro kNcm{
    "Form_Cadastro_NCM",
    "Cadastro NCM",
    "TNcmMva",
    {{"CODIGO", ftInteger, 0, "Código", false},
     {"CODNCM", ftInteger, 0, "Código NCM", false},
     {"NCM", ftString, 12, "NCM"},
     {"EXNCM", ftString, 3, "EX"},
     {"DESCRICAO", ftString, 0, "Descrição"},
     {"VALORMVA", ftFloat, 0, "Valor % Mva"}},
    {{"NCM", "NCM", T::Codigo},
     {"EXNCM", "EX", T::Codigo},
     {"DESCRICAO", "Descrição", T::Codigo},
     {"VALORMVA", "Valor % MVA", T::Numero}},
    {}};

// TForm_Cadastro_Cfop addresses the grid's columns by position, for the Sim/Não text, the moved
// column and the stretched one. Adding or reordering a column here means changing those numbers
// too.
const TDefinicaoCadastro kCfop{
    "Form_Cadastro_Cfop",
    "Cadastro CFOP",
    "TCfopCliente",
    {{"CODIGO", ftInteger, 0, "Código", false},
     {"MOVIMENTAESTOQUE", ftString, 1, "Altera Estoque"},
     {"CFOP", ftString, 10, "CFOP"},
     {"DESCRICAO", ftString, 120, "Descrição"},
     {"PADRAO", ftString, 1, "Padrão"},
     {"TIPO", ftString, 1, "Tipo", false},
     // A CFOP that left the national table: the last day it was in force (empty while it is).
     {"FIMVIGENCIA", ftDate, 0, "Fim da Vigência"}},
    {{"CFOP", "CFOP", T::Codigo},
     {"DESCRICAO", "Descrição", T::Codigo},
     {"MOVIMENTAESTOQUE", "Movimenta Estoque", T::SimNao},
     {"ALTERAESTOQUE", "Altera Estoque", T::SimNao},
     {"DESATIVAVALORAPROXTRIBUTO", "Desativar Valor Aproximado Tributos", T::SimNao},
     {"NATUREZAOPERACAO", "Natureza Operação", T::Texto}},
    {}};

// The grid's S/N flags as the user reads them.
class SimNaoDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the text on screen changes: the model still holds "S" or "N", which filters and edits
  // compare. Other values are shown as usual.
  QString displayText(const QVariant& valor, const QLocale& local) const override {
    const QString t = valor.toString();
    if (t == QLatin1String("S")) return QStringLiteral("Sim");
    if (t == QLatin1String("N")) return QStringLiteral("Não");
    return QStyledItemDelegate::displayText(valor, local);
  }
};

// What a CFOP is used for, by its operation kind.
std::string Utilizacao(const std::string& tipoOperacao) {
  static const std::pair<const char*, const char*> usos[] = {{"T", "TRANSPORTE"}, {"C", "COMUNICACAO"},
                                                              {"D", "DEVOLUCAO"},  {"S", "SERVIÇO"},
                                                              {"U", "USO CONSUMO"}, {"N", "NORMAL"}};
  // The whole code is compared after upper-casing, so "d" gives "DEVOLUCAO", while an empty or
  // unknown kind gives an empty text.
  const std::string tipo = QString::fromStdString(tipoOperacao).toUpper().toStdString();
  for (const auto& [k, v] : usos)
    if (tipo == k) return v;
  return {};
}

}  // namespace classificacao_detail

// The definition has to outlive the window, because the detail labels and the code pickers keep
// pointers to its editor entries. The definitions above are namespace constants and last as long
// as the program.
TForm_Cadastro_Classificacao::TForm_Cadastro_Classificacao(const TDefinicaoCadastro& d, QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent), def_(d) {
  setObjectName(QString::fromUtf8(d.objeto));
  setWindowTitle(QString::fromUtf8(d.titulo));
  NomeClasse = d.classe;
  SetExibePesquisa(true);
  janelas::DefineGrade(cdsPesquisa, d.grade);

  auto* form = form_ = new QFormLayout(PaginaDados());
  for (const auto& e : d.editores) {
    QWidget* w = nullptr;
    // The object name is how editors are found later, by Editor and by FormShow, so it must remain
    // "edt" plus the field name.
    const QString nome = QStringLiteral("edt") + QString::fromUtf8(e.campo);
    switch (e.tipo) {
      case T::Codigo:
      case T::Maiusculas:
      case T::Texto: {
        auto* t = new qv::core::gui::DbEdit;
        t->SetDataBinding(&cdsDados, e.campo);
        t->setReadOnly(e.tipo == T::Codigo);
        if (e.tipo == T::Maiusculas) janelas::Maiusculas(t);
        w = t;
        break;
      }
      case T::Memo: {
        auto* m = new qv::core::gui::DbMemo;
        m->SetDataBinding(&cdsDados, e.campo);
        m->setMinimumHeight(120);
        w = m;
        break;
      }
      case T::Numero: {
        auto* n = new qv::core::gui::DbNumberEdit;
        n->SetDataBinding(&cdsDados, e.campo);
        w = n;
        break;
      }
      case T::Inteiro: {
        auto* n = new qv::core::gui::DbSpinEdit;
        n->setRange(0, 99999);
        n->SetDataBinding(&cdsDados, e.campo);
        w = n;
        break;
      }
      case T::SimNao: {
        auto* c = new qv::core::gui::DbCheckBox;
        c->SetDataBinding(&cdsDados, e.campo);
        // The clicked signal comes from the user and not from a value set by code, so a record
        // being loaded does not fire it; DepoisDeDeEditar updates the rows in that case.
        connect(c, &QCheckBox::clicked, this, [this] { MostraDependentes(); });
        w = c;
        break;
      }
      case T::Lista: {
        // The combo keeps a plain pointer to this dataset, and listas_ owns it. Being on the heap,
        // it stays at the same address when the vector grows.
        auto lista = std::make_unique<qv::data::DataSet>();
        auto* c = new qv::core::gui::DbLookupCombo;
        // The row takes the width it is given: a long entry (the federal list of services words
        // some items in 480 characters) would otherwise widen the window past the screen.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        c->SetLookup(lista.get(), e.chaveLista, e.textoLista);
        c->SetDataBinding(&cdsDados, e.campo);
        // A choice can change what another list may offer, as the CST does for the classification,
        // so the filters are applied again.
        connect(c, &QComboBox::activated, this, [this] { FiltraListas(); });
        listas_.push_back(std::move(lista));
        // An editor with a detail text gets a second form row with a wrapping label under the
        // combo. It adds its own rows and then skips the common addRow below, which would add the
        // combo twice.
        if (e.detalhe) {
          auto* rotulo = new QLabel;
          rotulo->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(e.campo));
          rotulo->setWordWrap(true);
          detalhes_.emplace_back(&e, rotulo);
          c->setObjectName(nome);
          if (!primeiro_) primeiro_ = c;
          form->addRow(QString::fromUtf8(e.legenda), c);
          form->addRow(QString(), rotulo);
          continue;
        }
        w = c;
        break;
      }
      case T::CodigoComNome: {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* codigo = new qv::core::gui::DbEdit;
        // The code on screen can differ from the stored field: for the CNAE the box shows
        // CNAETIPO, the national code, while CNAE holds the key of the company's row.
        codigo->SetDataBinding(&cdsDados, e.campoCodigo ? e.campoCodigo : e.campo);
        // Digits, or what the field's mask takes (an NBS is typed as the table writes it).
        qv::core::gui::SoDigitosOuMascara(codigo);
        codigo->setMaximumWidth(90);
        auto* botao = new QToolButton;
        botao->setObjectName(QStringLiteral("btn") + QString::fromUtf8(e.campo));
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QStringLiteral("Pesquisar ") + QString::fromUtf8(e.legenda));
        auto* nomeLinha = new qv::core::gui::DbEdit;
        nomeLinha->setObjectName(QStringLiteral("edt") + QString::fromUtf8(e.campoNome));
        nomeLinha->SetDataBinding(&cdsDados, e.campoNome);
        qv::core::gui::SoLeitura(nomeLinha, QStringLiteral("Preenchido ao escolher o código"));
        // A long wording is read from its start.
        connect(nomeLinha, &QLineEdit::textChanged, nomeLinha, [nomeLinha] { nomeLinha->setCursorPosition(0); });
        h->addWidget(codigo);
        h->addWidget(botao);
        h->addWidget(nomeLinha, 1);
        // The handlers run long after this loop has ended, so they keep the address of the
        // definition's entry and not the loop's reference.
        const TEditorCadastro* def = &e;
        qv::core::gui::AoInformarCodigo(codigo, [this, def, codigo] {
          // Leaving the box empty does nothing; a filled code is resolved directly, and the search
          // window opens only if that fails.
          if (!codigo->text().trimmed().isEmpty()) SelecionaCodigo(*def, false);
        });
        // The button goes straight to the search window. The call is guarded because an exception
        // must not escape from a Qt slot.
        connect(botao, &QToolButton::clicked, this, [this, def] { qv::ui::guarded([this, def] { SelecionaCodigo(*def, true); }); });
        codigo->setObjectName(nome);
        if (!primeiro_) primeiro_ = codigo;
        form->addRow(QString::fromUtf8(e.legenda), linha);
        continue;
      }
    }
    w->setObjectName(nome);
    // The first editor that is not read-only is remembered, so that DepoisDeDeEditar puts the
    // focus where the user can type. In the NCM window that is the MVA percentage.
    if (!primeiro_ && e.tipo != T::Codigo) primeiro_ = w;
    form->addRow(QString::fromUtf8(e.legenda), w);
  }
  MostraDependentes();
}

void TForm_Cadastro_Classificacao::SelecionaCodigo(const TEditorCadastro& e, bool pesquisa) {
  // Outside an edit there is no record to receive the choice, so neither a typed code nor the
  // button has any effect.
  if (!janelas::EmEdicao(cdsDados)) return;
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(e.classeLista);
  const char* campoCodigo = e.campoCodigo ? e.campoCodigo : e.campo;
  // Text that is not a number becomes 0, and 0 leads to the search window like a code that is not
  // found.
  const auto codigo = qv::data::ParseInteiro(cdsDados.FieldByName(campoCodigo).AsString()).value_or(0);
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!pesquisa && codigo > 0 && objeto->Read(std::to_string(codigo))) escolhido = std::move(objeto);
  else escolhido = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica(e.classeLista));
  if (!escolhido) return;
  // The stored value is normally the chosen row's key. An editor with its own conversion, such as
  // the CNAE, stores what that function answers instead.
  cdsDados.FieldByName(e.campo).SetValue(e.chaveDoEscolhido ? e.chaveDoEscolhido(*escolhido)
                                                            : escolhido->GetCampo(e.chaveLista));
  if (e.campoCodigo) cdsDados.FieldByName(e.campoCodigo).SetValue(escolhido->GetCampo(e.chaveLista));
  if (e.campoNome) cdsDados.FieldByName(e.campoNome).SetValue(escolhido->GetCampo(e.textoLista));
  // One number can fill several fields: an item numbered "14.01" writes "14.01", trimmed, to both
  // CODFEDERAL and CODMUNICIPAL.
  const std::string numero = e.numeroLista ? escolhido->GetCampo(e.numeroLista).AsString() : std::string();
  for (const char* campo : e.camposNumero)
    if (campo && e.numeroLista) cdsDados.FieldByName(campo).SetAsString(std::string(qv::text::Apara(numero)));
  // The hook runs after the fields above are written, because EscolheuServico reads the new
  // CODFEDERAL and NBS. The lists are filtered after it, so they reflect the codes it may have
  // replaced.
  if (def_.escolheu) def_.escolheu(*this, e.campo);
  FiltraListas();
}

// The editors are child widgets, which Qt deletes in the base destructor, after this class's
// members such as listas_ are gone. Detaching them here keeps them from reaching datasets that no
// longer exist.
TForm_Cadastro_Classificacao::~TForm_Cadastro_Classificacao() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_Classificacao::FormShow() {
  // The index counts only the T::Lista editors, as the constructor did when it filled listas_.
  std::size_t i = 0;
  for (const auto& e : def_.editores) {
    if (e.tipo != T::Lista) continue;
    // A list that belongs to no record class, such as the operation indicators, is filled by its
    // own function; the others are read through their class.
    if (e.preencheLista) e.preencheLista(*listas_[i]);
    else ComboGrid(e.classeLista, *listas_[i], Variant(), "");
    // The number is put in front of the text, so CST "000" reads "000 - " and its description.
    // Rows without a number keep the plain description.
    if (e.numeroLista) {
      qv::data::DataSet& l = *listas_[i];
      for (l.First(); !l.Eof(); l.Next()) {
        const std::string numero(qv::text::Apara(l.FieldByName(e.numeroLista).AsString()));
        if (numero.empty()) continue;
        l.Edit();
        l.FieldByName(e.textoLista).SetValue(Variant(numero + " - " + l.FieldByName(e.textoLista).AsString()));
        l.Post();
      }
      l.First();
    }
    // The combo was bound while its list was still empty, so it has to load the rows again now.
    if (auto* c = findChild<qv::core::gui::DbLookupCombo*>(QStringLiteral("edt") + QString::fromUtf8(e.campo)))
      c->RecarregaLista();
    ++i;
  }
  // Filtering waits until all lists are loaded, and the base window is shown after that, with the
  // lists ready.
  FiltraListas();
  TForm_heranca_cadastro_Ribbon::FormShow();
}

void TForm_Cadastro_Classificacao::FiltraListas() {
  std::size_t i = 0;
  for (const auto& e : def_.editores) {
    if (e.tipo != T::Lista) continue;
    // The index advances before the test below, so lists without a filter are counted too and the
    // next editor still meets its own list.
    qv::data::DataSet& lista = *listas_[i++];
    if (!e.oferece || !lista.Active()) continue;
    const auto oferece = e.oferece;
    // The test reads cdsDados when a row is judged, not when the filter is set, so it follows the
    // record's current values. Setting it again after a pick, a choice or a load is what renews
    // the list.
    lista.SetFilter([this, oferece](const qv::data::Registro& r) { return oferece(r, cdsDados); });
    lista.SetFiltered(true);
  }
  for (const auto& [e, rotulo] : detalhes_) {
    qv::data::DataSet* lista = ListaDe(e->campo);
    const auto* f = cdsDados.Active() ? cdsDados.FindField(e->campo) : nullptr;
    // Locate moves the list to the record's row, and the detail function then reads that current
    // row. When the value is null or not found, the label is cleared so that no earlier text
    // remains.
    const bool achou = lista && f && !f->IsNull() && lista->Active() &&
                       lista->Locate(e->chaveLista, {f->Value()});
    rotulo->setText(achou ? QString::fromStdString(e->detalhe(*lista)) : QString());
  }
}

qv::data::DataSet* TForm_Cadastro_Classificacao::ListaDe(const char* campo) const {
  std::size_t i = 0;
  for (const auto& e : def_.editores) {
    if (e.tipo != T::Lista) continue;
    // The names are compared as text. A field that is not a list editor falls through to null,
    // which callers have to test.
    if (std::string_view(e.campo) == campo) return listas_[i].get();
    ++i;
  }
  return nullptr;
}

QWidget* TForm_Cadastro_Classificacao::Editor(const char* campo) const {
  // For a code with a name this finds the code box, not the row widget around it. A field without
  // an editor gives null.
  return findChild<QWidget*>(QStringLiteral("edt") + QString::fromUtf8(campo));
}

std::string TForm_Cadastro_Classificacao::ValorLido(const char* campo) const {
  for (const auto& [k, v] : lidos_)
    if (k == campo) return v;
  return {};
}

void TForm_Cadastro_Classificacao::Inserindo() {
  // Without this, a rule would compare the new record with the values of the last one edited.
  // Empty values are how RegraLocalEstoque sees that a record was not main before.
  lidos_.clear();
  for (const auto& [campo, valor] : def_.iniciais)
    if (auto* f = cdsDados.FindField(campo)) f->SetAsString(valor);
  // The hook comes after the fixed starting values, so it can replace them, and before the base
  // window goes on with the insertion.
  if (def_.iniciaNovo) def_.iniciaNovo(*this);
  TForm_heranca_cadastro_Ribbon::Inserindo();
}

void TForm_Cadastro_Classificacao::Editando() {
  lidos_.clear();
  // Each field is kept as text before the user changes it, so that the save rule can tell a
  // changed value from an unchanged one.
  for (int i = 0; i < cdsDados.FieldCount(); ++i)
    lidos_.emplace_back(cdsDados.Fields(i).FieldName(), cdsDados.Fields(i).AsString());
  TForm_heranca_cadastro_Ribbon::Editando();
}

void TForm_Cadastro_Classificacao::MostraDependentes() {
  for (const auto& e : def_.editores) {
    if (!e.mostradoCom) continue;
    const auto* f = cdsDados.FindField(e.mostradoCom);
    // Hiding the form row hides the caption with the editor. Anything but "S", including a field
    // the record lacks, hides it; the value in the hidden field is not cleared.
    if (auto* w = Editor(e.campo)) form_->setRowVisible(w, f && f->AsString() == "S");
  }
}

bool TForm_Cadastro_Classificacao::DepoisDeDeEditar() {
  // The base goes first; the dependent rows and the lists are then fitted to the record now in
  // cdsDados, and the focus is set last, once the visible rows are settled.
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  MostraDependentes();
  FiltraListas();
  if (primeiro_) primeiro_->setFocus();
  return r;
}

void TForm_Cadastro_Classificacao::Incluir() {
  // The rule has already told the user why it refused, so the abort is silent. Throwing here keeps
  // the base from storing the record, and Gravar does the same.
  if (def_.regra && !def_.regra(*this)) throw SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_Classificacao::Gravar() {
  if (def_.regra && !def_.regra(*this)) throw SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// These windows differ only in their definition, so each constructor just hands its table to the
// shared one. A register with behaviour of its own, like the two below, writes its constructor
// out.
#define QV_CADASTRO_CLASSIFICACAO(Nome, Definicao) \
  Nome::Nome(QWidget* parent) : TForm_Cadastro_Classificacao(classificacao_detail::Definicao, parent) {}
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Grupo, kGrupo)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_SubGrupo, kSubGrupo)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Marca, kMarca)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Fabricante, kFabricante)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Informacao_Complementar, kInformacaoComplementar)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Servico, kServico)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Fcp_Transporte, kFcpTransporte)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_LocalEstoque, kLocalEstoque)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Banco, kBanco)
#undef QV_CADASTRO_CLASSIFICACAO

TForm_Cadastro_NCM::TForm_Cadastro_NCM(QWidget* parent)
    : TForm_Cadastro_Classificacao(classificacao_detail::kNcm, parent) {
  // The list holds every NCM: the user searches, and rows are only edited.
  SetPesquisaAfterShow(false);
  for (const char* botao : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QWidget*>(QString::fromLatin1(botao))) b->hide();
}

bool TForm_Cadastro_NCM::Pesquisar() {
  janelas::Espera espera("Pesquisando NCM.");
  qv::reports::TConsulta q;
  const std::string texto = TextoFiltroRapido()->text().trimmed().toStdString();
  const std::string campo = FiltroRapido()->currentData().toString().toStdString();
  // Only these three fields reach the query. An empty text, or another field selected, searches
  // without a filter.
  if (!texto.empty() && (campo == "CODNCM" || campo == "NCM" || campo == "DESCRICAO")) {
    if (campo == "CODNCM") {
      // CODNCM is compared as an integer, so text that does not parse is refused with a message
      // before the query runs.
      const auto n = qv::data::ParseInteiro(texto);
      if (!n) throw AppError("Atenção", "O código do NCM deve ser um número!");
      q.SetFiltroView("CODNCM", ftInteger, tcIgual, Variant(*n));
    } else {
      q.SetFiltroView(campo, ftString, tcIgual, texto);
    }
  }
  q.pesquisaNcmMVA(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_NCM::Editar() {
  // Without a current row there is nothing to edit, and the command ends without a message.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw SilentAbort();
  // A key other than 0 means the MVA row already exists and is edited in the usual way; 0 marks a
  // national row that has none yet.
  if (cdsPesquisa.FieldByName("CODIGO").AsInteger() != 0) {
    TForm_Cadastro_Classificacao::Editar();
    return;
  }
  // The network's MVA row of this NCM starts from the national row, at 0.
  const Variant codigo = cdsPesquisa.FieldByName("CODNCM").Value();
  // The values are taken out of the search list before Novo, so they do not depend on what
  // starting a record does to that list.
  const std::string ncm = cdsPesquisa.FieldByName("NCM").AsString();
  const std::string ex = cdsPesquisa.FieldByName("EXNCM").AsString();
  const std::string descricao = cdsPesquisa.FieldByName("DESCRICAO").AsString();
  Novo();
  cdsDados.FieldByName("CODNCM").SetValue(codigo);
  cdsDados.FieldByName("NCM").SetAsString(ncm);
  cdsDados.FieldByName("EXNCM").SetAsString(ex);
  cdsDados.FieldByName("DESCRICAO").SetAsString(descricao);
  cdsDados.FieldByName("VALORMVA").SetValue(Variant(0.0));
}

TForm_Cadastro_Cfop::TForm_Cadastro_Cfop(QWidget* parent)
    : TForm_Cadastro_Classificacao(classificacao_detail::kCfop, parent) {
  for (const char* botao : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QWidget*>(QString::fromLatin1(botao))) b->hide();
  SetExibePesquisa(false);
  // The dataset's index keeps the rows in CFOP order, which is why the grid's own sorting after a
  // search and its sort arrow are turned off below.
  cdsPesquisa.SetIndexFieldNames("CFOP");
  auto* simNao = new classificacao_detail::SimNaoDelegate(Grid());
  // Grid columns as the query answers, the code hidden: stock flag, CFOP, description, default.
  Grid()->setItemDelegateForColumn(0, simNao);
  Grid()->setItemDelegateForColumn(3, simNao);
  // This moves the column on screen only: the user sees CFOP, description, stock flag, default,
  // while the stock flag is still column 0 in the model. The delegates on 0 and 3 therefore stay
  // on the right columns.
  Grid()->horizontalHeader()->moveSection(0, 2);
  SetOrdenaGridAposPesquisa(false);
  Grid()->horizontalHeader()->setSortIndicatorShown(false);

  // The local filter above the grid, so it shows only with the search tab; the base quick filter
  // searches the server and has no use on this list.
  auto* painel = new QWidget(AbaPesquisa());
  painel->setObjectName(QStringLiteral("pnlFiltros"));
  auto* linha = new QHBoxLayout(painel);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->addWidget(new QLabel(QStringLiteral("Filtro"), painel));
  filtro_ = new QComboBox(painel);
  filtro_->setObjectName(QStringLiteral("cbFiltro"));
  filtro_->addItems({QStringLiteral("CFOP"), QStringLiteral("DESCRIÇÃO")});
  linha->addWidget(filtro_);
  valorFiltro_ = new QLineEdit(painel);
  valorFiltro_->setObjectName(QStringLiteral("edtValorFiltro"));
  linha->addWidget(valorFiltro_);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), painel);
  pesquisar->setObjectName(QStringLiteral("btnPesquisarFiltro"));
  linha->addWidget(pesquisar);
  linha->addStretch();
  if (auto* coluna = qobject_cast<QBoxLayout*>(AbaPesquisa()->layout())) coluna->insertWidget(1, painel);
  if (auto* b = findChild<QWidget*>(QStringLiteral("btnfechapesquisa"))) b->hide();
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AplicaFiltro(); }); });
  connect(filtro_, &QComboBox::currentIndexChanged, this, &TForm_Cadastro_Cfop::EscolheFiltro);
  // The filter also runs when the user presses Enter or leaves the box, without the button.
  connect(valorFiltro_, &QLineEdit::editingFinished, this, &TForm_Cadastro_Cfop::AplicaFiltro);
  // The items were added before the signal was connected, so the first selection raised no call;
  // this one sets the CFOP mask and width for the opening state.
  EscolheFiltro(0);

  // Read-only lines of the national row, and the accounting account with its picker.
  auto* form = qobject_cast<QFormLayout*>(PaginaDados()->layout());
  // These two boxes are not bound to the dataset, because they show words worked out from codes;
  // DepoisDeDeEditar fills them for each record.
  tipo_ = new QLineEdit;
  tipo_->setObjectName(QStringLiteral("edtTipo"));
  tipo_->setReadOnly(true);
  utilizacao_ = new QLineEdit;
  utilizacao_->setObjectName(QStringLiteral("edtUtilizacao"));
  utilizacao_->setReadOnly(true);
  auto* conta = new QWidget;
  auto* lc = new QHBoxLayout(conta);
  lc->setContentsMargins(0, 0, 0, 0);
  auto* codigo = new qv::core::gui::DbEdit;
  codigo->setObjectName(QStringLiteral("edtCODIGOEXTERNOPLANOCONTAS"));
  codigo->SetDataBinding(&cdsDados, "CODIGOEXTERNOPLANOCONTAS");
  codigo->setReadOnly(true);
  codigo->setMaximumWidth(160);
  auto* botao = new QPushButton(QStringLiteral("..."));
  botao->setObjectName(QStringLiteral("btnPlanoContas"));
  botao->setMaximumWidth(32);
  auto* descricao = new qv::core::gui::DbEdit;
  descricao->setObjectName(QStringLiteral("edtDESCRICAOPLANOCONTAS"));
  descricao->SetDataBinding(&cdsDados, "DESCRICAOPLANOCONTAS");
  descricao->setReadOnly(true);
  lc->addWidget(codigo);
  lc->addWidget(botao);
  lc->addWidget(descricao, 1);
  connect(botao, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { EscolhePlanoContas(); }); });
  qv::core::gui::AoInformarCodigo(codigo, [this] { EscolhePlanoContas(); });
  if (form) {
    // Rows 2 and 3 put them right after the CFOP and description editors, which come first in
    // kCfop.
    form->insertRow(2, QStringLiteral("Tipo"), tipo_);
    form->insertRow(3, QStringLiteral("Utilização"), utilizacao_);
    form->addRow(QStringLiteral("Plano de Contas Contábil"), conta);
  }
  if (auto* w = Editor("MOVIMENTAESTOQUE")) w->setToolTip(QStringLiteral("Movimenta fisicamente o produto"));
  if (auto* w = Editor("ALTERAESTOQUE")) w->setToolTip(QStringLiteral("Altera quantidade de estoque fiscal"));
}

// The value box loses its focus while the window is torn down; the filter must not run then.
TForm_Cadastro_Cfop::~TForm_Cadastro_Cfop() { valorFiltro_->blockSignals(true); }

void TForm_Cadastro_Cfop::FormShow() {
  TForm_Cadastro_Classificacao::FormShow();
  auto* cabecalho = Grid()->horizontalHeader();
  cabecalho->setStretchLastSection(false);
  // The index here is the model's column, unaffected by the move in the constructor: 2 is still
  // the description, which takes the spare width while the others fit their content.
  for (int i = 0; i < cabecalho->count(); ++i)
    cabecalho->setSectionResizeMode(i, i == 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  valorFiltro_->setFocus();
}

void TForm_Cadastro_Cfop::EscolheFiltro(int indice) {
  if (indice == 0) {
    // The mask takes one digit, a dot and three digits, as in "5.102"; the underscore stands for
    // positions not filled yet.
    valorFiltro_->setInputMask(QStringLiteral("9.999;_"));
    valorFiltro_->setFixedWidth(146);
  } else {
    valorFiltro_->setInputMask(QString());
    valorFiltro_->setFixedWidth(300);
  }
  // Text typed for one filter means nothing to the other, so the box starts empty after a change.
  valorFiltro_->clear();
}

void TForm_Cadastro_Cfop::AplicaFiltro() {
  // The old filter is switched off first, so an empty box shows the whole list again.
  cdsPesquisa.SetFiltered(false);
  QString valor = valorFiltro_->text().remove(QLatin1Char('\''));
  QString semMascara = valor;
  // The mask's dot remains in the text even when nothing was typed. Taking it out of a copy lets
  // an untouched "." count as empty, while valor keeps the dot for the comparison.
  if (filtro_->currentIndex() == 0) semMascara.remove(QLatin1Char('.')).remove(QLatin1Char('_'));
  if (semMascara.trimmed().isEmpty()) return;
  if (filtro_->currentIndex() == 0) {
    // The CFOP must match whole: "5.102" finds that code and a partly typed one finds none. The
    // text is copied into the filter, which outlives this call.
    const std::string cfop = valor.toStdString();
    cdsPesquisa.SetFilter([cfop](const qv::data::Registro& r) { return r["CFOP"].AsString() == cfop; });
  } else {
    // Both sides are upper-cased and the text may stand anywhere, so "venda" finds a description
    // that contains "VENDA".
    const QString texto = valor.toUpper();
    cdsPesquisa.SetFilter([texto](const qv::data::Registro& r) {
      return QString::fromStdString(r["DESCRICAO"].AsString()).toUpper().contains(texto);
    });
  }
  cdsPesquisa.SetFiltered(true);
}

bool TForm_Cadastro_Cfop::Pesquisar() {
  janelas::Espera espera("Pesquisando CFOP.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  cdsPesquisa.SetFiltered(false);
  cdsPesquisa.EmptyDataSet();
  qv::reports::TConsulta q;
  q.pesquisaCFOP(cdsPesquisa);
  // A record still being edited is abandoned, since the search brings the window back to the list.
  if (janelas::EmEdicao(cdsDados)) CancelaEdicao();
  // What is still typed in the local filter is applied to the fresh rows, so a new search does not
  // widen what the user had narrowed.
  AplicaFiltro();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Cfop::Editar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw SilentAbort();
  const Variant nacional = cdsPesquisa.FieldByName("CODIGO").Value();
  // A row not marked "S" already has a version of the company, which is edited; one marked "S" is
  // still the plain national row and leads to a new record further down.
  if (cdsPesquisa.FieldByName("PADRAO").AsString() != "S") {
    // The company's override of this CFOP, found by the national key.
    auto o = TRegistroClasses::CriaOuGenerica("TCfopCliente");
    o->SetFiltro("CODIGOCFOP", tcIgual, nacional);
    o->SetFiltro("CODEMPRESA", tcIgual, Variant(SessaoAtiva().IDEmpresa()));
    const auto lidos = o->BDToList();
    if (lidos.empty()) throw AppError("Registro não localizado", cdsPesquisa.FieldByName("CFOP").AsString());
    janelas::Espera espera("Obtendo dados, aguarde...");
    // The record is opened by the key of the company's own row, because CODIGO in the search list
    // is the national key.
    EditaChave(lidos.front()->GetCampo("CODIGO").AsString());
    return;
  }
  // The company's first override starts from the national row.
  auto cfop = TRegistroClasses::CriaOuGenerica("TCfop");
  qv::data::DataSet nacionais;
  cfop->CriaCamposCDS(nacionais, true);
  cfop->SetFiltro("CODIGO", tcIgual, nacional);
  cfop->BDToClientDataset(nacionais);
  if (!nacionais.Active() || nacionais.IsEmpty())
    throw AppError("Registro não localizado", cdsPesquisa.FieldByName("CFOP").AsString());
  nacionais.First();
  // The new record is started only after the national row has been found, so a failed look-up
  // leaves no half-filled record behind.
  Novo();
  // This is the link that the branch above searches by the next time the CFOP is edited.
  cdsDados.FieldByName("CODIGOCFOP").SetValue(nacionais.FieldByName("CODIGO").Value());
  for (const char* campo : {"DESCRICAO", "CFOP", "MOVIMENTAESTOQUE", "ALTERAESTOQUE", "TIPO", "OBSERVACAO",
                            "TIPOOPERACAO", "IDDESTINO"})
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(nacionais.FieldByName(campo).Value());
  cdsDados.FieldByName("DESATIVAVALORAPROXTRIBUTO").SetAsString("N");
  // Run once the copied fields are in place, so that the type, the use and the tooltip are worked
  // out from the national values.
  DepoisDeDeEditar();
}

bool TForm_Cadastro_Cfop::DepoisDeDeEditar() {
  const bool r = TForm_Cadastro_Classificacao::DepoisDeDeEditar();
  const auto texto = [this](const char* campo) {
    const auto* f = cdsDados.FindField(campo);
    return f ? f->AsString() : std::string();
  };
  // Only "S" reads as SAIDA; anything else, an empty type included, reads as ENTRADA.
  tipo_->setText(texto("TIPO") == "S" ? QStringLiteral("SAIDA") : QStringLiteral("ENTRADA"));
  utilizacao_->setText(QString::fromStdString(classificacao_detail::Utilizacao(texto("TIPOOPERACAO"))));
  if (auto* w = Editor("CFOP")) w->setToolTip(QString::fromStdString(texto("OBSERVACAO")));
  return r;
}

bool TForm_Cadastro_Cfop::AntesDeComitar() {
  // The base decides first, so a save it refuses does not raise the version.
  if (!TForm_Cadastro_Classificacao::AntesDeComitar()) return false;
  // In the save's batch: the override and the new version are stored together.
  TCfopCliente::SobeVersao();
  return true;
}

void TForm_Cadastro_Cfop::DepoisDeComitar() {
  TForm_Cadastro_Classificacao::DepoisDeComitar();
  // The save is stored; a list that cannot be fetched now is fetched by the next CFOP picker,
  // since the cached version no longer matches.
  try {
    TCfopCliente::RenovaCache();
  } catch (const std::exception&) {
  }
}

void TForm_Cadastro_Cfop::EscolhePlanoContas() {
  if (!janelas::EmEdicao(cdsDados)) return;
  // The three fields are cleared before the search window opens, so closing it without a choice
  // leaves the CFOP with no account.
  for (const char* campo : {"CODIGOPLANOCONTAS", "DESCRICAOPLANOCONTAS", "CODIGOEXTERNOPLANOCONTAS"})
    cdsDados.FieldByName(campo).Clear();
  auto conta = TRegistroClasses::CriaOuGenerica("TPlanoContaContabil");
  conta->SetFiltro("CODEMPRESA", tcIgual, Variant(SessaoAtiva().IDEmpresa()));
  auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(conta));
  if (!escolhida) return;
  cdsDados.FieldByName("CODIGOPLANOCONTAS").SetValue(escolhida->GetCampo("CODIGO"));
  cdsDados.FieldByName("DESCRICAOPLANOCONTAS").SetValue(escolhida->GetCampo("DESCRICAO"));
  // CODIGOPLANO is the account's code as shown on screen; the link itself is the key stored in
  // CODIGOPLANOCONTAS.
  cdsDados.FieldByName("CODIGOEXTERNOPLANOCONTAS").SetValue(escolhida->GetCampo("CODIGOPLANO"));
}

template <class Janela>
void RegistraComInclusao(const TDefinicaoCadastro& d) {
  // The registered name is "T" plus the object name, so "Form_Cadastro_Grupo" gives
  // "TForm_Cadastro_Grupo". The definition's first entry must therefore match the window's class
  // name.
  const std::string janela = "T" + std::string(d.objeto);
  qv::core::gui::TRegistroJanelas::Registra<Janela>(janela);
  // A look-up over the class offers "Incluir Novo" through this window.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro(d.classe, janela);
}

void RegistraJanelasClassificacao() {
  using qv::core::gui::TRegistroJanelas;
  using namespace classificacao_detail;
  // The NCM and CFOP windows edit the company's rows over the national tables, which are not added.
  TRegistroJanelas::Registra<TForm_Cadastro_Cfop>("TForm_Cadastro_Cfop");
  TRegistroJanelas::Registra<TForm_Cadastro_NCM>("TForm_Cadastro_NCM");
  // The window type and the definition are given separately and must belong together: the type
  // decides what opens, the definition decides the name and the class it is offered for.
  RegistraComInclusao<TForm_Cadastro_Grupo>(kGrupo);
  RegistraComInclusao<TForm_Cadastro_SubGrupo>(kSubGrupo);
  RegistraComInclusao<TForm_Cadastro_Marca>(kMarca);
  RegistraComInclusao<TForm_Cadastro_Fabricante>(kFabricante);
  RegistraComInclusao<TForm_Cadastro_Informacao_Complementar>(kInformacaoComplementar);
  RegistraComInclusao<TForm_Cadastro_Servico>(kServico);
  RegistraComInclusao<TForm_Cadastro_Fcp_Transporte>(kFcpTransporte);
  RegistraComInclusao<TForm_Cadastro_LocalEstoque>(kLocalEstoque);
  // The banks are shared reference data no company writes: their look-ups offer no "Incluir Novo".
  TRegistroJanelas::Registra<TForm_Cadastro_Banco>("TForm_Cadastro_Banco");
}

}  // namespace qv::registers
