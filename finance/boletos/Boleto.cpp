/*
 * Composes the slip queries as text and runs them through one helper that converts class and field
 * names to SQL and reads a single column back. The filter builders add the session's company to
 * those statements, and list texts are verified before they are joined in. The other half turns
 * outside data into plain records: a title of the slip engine becomes a TRetorno with a one-letter
 * status and cleaned texts, and a row filled by ConsultaTomador becomes a TTomador. The record
 * classes must be registered before lists of them are built by name.
 */
#include "finance/boletos/Boleto.h"

#include <algorithm>

#include "bankslips/Titulo.h"
#include "core/base/API.h"
#include "platform/text/Texto.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::finance::boletos {

using qv::boleto::TTipoOcorrencia;
using qv::core::SqlTexto;
using qv::core::TListaIn;
using qv::core::API;
using qv::text::Apara;

namespace {

// Read from the session at each call, so a statement carries the company logged in when it is
// composed. It is a number, which is why it is joined without quotes.
std::string Empresa() { return std::to_string(qv::core::EmpresaLogada()); }

// The filter the slip queries share: the listed titles of the company, optionally only those
// carried (or not) by a remittance and those in the listed statuses.
std::string FiltroTitulos(std::string_view seuNumero, std::string_view inclusoRemessa, std::string_view status) {
  // Verificada stops a malformed list here, before any of its text becomes part of the statement.
  std::string w = " WHERE TBoleto.SEUNUMERO IN " + TListaIn::Verificada(seuNumero).Texto() +
                  " AND TBoleto.CODEMPRESA = " + Empresa();
  // The two optional conditions take different shapes: this one is a single value compared with
  // "=", while the status is a whole list, so "( 'A' , 'P' )" gives STATUS IN ( 'A' , 'P' ).
  if (!Apara(inclusoRemessa).empty()) w += " AND TBoleto.INCLUSOEMREMESSA = " + SqlTexto(inclusoRemessa);
  if (!Apara(status).empty()) w += " AND TBoleto.STATUS IN " + TListaIn::Verificada(status).Texto();
  return w;
}

// Five texts in a row identify the account, so a swapped pair still compiles and simply matches
// other slips or none. Keep the order of clearing code, agency, agency digit, account, account
// digit.
std::string FiltroConta(std::string_view comp, std::string_view ag, std::string_view dag, std::string_view cc,
                        std::string_view dcc) {
  return " WHERE TBoleto.CONTA = " + SqlTexto(cc) + " AND TBoleto.DIGITOCONTA = " + SqlTexto(dcc) +
         " AND TBoleto.AGENCIA = " + SqlTexto(ag) + " AND TBoleto.DIGITOAGENCIA = " + SqlTexto(dag) +
         " AND TBoleto.COMPENSACAO = " + SqlTexto(comp) + " AND TBoleto.CODEMPRESA = " + Empresa();
}

// The statement converted on a slip and read at once into a dataset of the one declared field.
void Le(qv::data::DataSet& ds, const std::string& sql, const char* campo, qv::core::TFieldType tipo, int tamanho) {
  // This slip is never loaded or saved; it only lends its field mapping to ConverteClasseToSQL.
  TBoleto b;
  // The field name must equal the alias in the statement's SELECT, and the field has to be
  // declared before the dataset is created.
  ds.AddFieldDef(campo, tipo, tamanho);
  ds.CreateDataSet();
  qv::core::GatewaySQL().Consulta(b.ConverteClasseToSQL(sql), ds, "TBoleto");
  ds.First();
}

// Casts the result to text so that one string field serves any expression, whatever numeric type
// the maximum was computed in.
std::string Maximo(const std::string& expressao, const std::string& filtro) {
  qv::data::DataSet ds;
  Le(ds, " SELECT CAST( " + expressao + " AS VARCHAR(20) ) AS MAXIMO FROM TBoleto " + filtro + " ", "MAXIMO",
               qv::core::ftString, 20);
  return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
}

}  // namespace

// Each name here is the one the class hands to TClasseBase in its own constructor; the two must
// stay equal.
void RegistraClassesBoletos() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TBoleto>("TBoleto");
  TRegistroClasses::Registra<TRetornoCobranca>("TRetornoCobranca");
  TRegistroClasses::Registra<TRetornoConflito>("TRetornoConflito");
}

TBoleto::TBoleto() : TClasseBase("TBoleto") {}

std::string TBoleto::GetSqlFiltroCodTituloComBoleto(std::string_view pFiltroCodTitulos) {
  TBoleto b;
  // The condition carries its own trailing AND, so an empty filter drops out and leaves a valid
  // WHERE. For "( 1 , 2 )" the text starts with SEUNUMERO IN ( 1 , 2 ) AND, followed by the status
  // and company conditions.
  const std::string entre =
      pFiltroCodTitulos.empty() ? "" : "TBoleto.SEUNUMERO IN " + TListaIn::Verificada(pFiltroCodTitulos).Texto() + " AND ";
  return b.ConverteClasseToSQL(" ( SELECT TBoleto.SEUNUMERO FROM TBoleto WHERE " + entre +
                               "TBoleto.STATUS <> 'X' AND TBoleto.CODEMPRESA = " + Empresa() + " ) ");
}

// Stored numbers are text; the highest is the numeric one, so "10" beats "9".
std::string TBoleto::GetMaxNossoNumero(std::string_view pCompensacao, std::string_view pAgencia,
                                       std::string_view pDigitoAgencia, std::string_view pConta,
                                       std::string_view pDigitoconta) {
  // NULLIF turns a blank number into NULL, which MAX skips, so slips without a number never reach
  // the cast as empty text.
  return Maximo("MAX( CAST( NULLIF( TRIM( TBoleto.NOSSONUMERO ) , '' ) AS NUMERIC ) )",
                FiltroConta(pCompensacao, pAgencia, pDigitoAgencia, pConta, pDigitoconta));
}

std::string TBoleto::GetMaxNumeroRemessa(std::string_view pCompensacao, std::string_view pAgencia,
                                         std::string_view pDigitoAgencia, std::string_view pConta,
                                         std::string_view pDigitoconta) {
  // Same treatment of blanks as above: slips not yet in a remittance do not count. The caller adds
  // one to this value to number the next file.
  return Maximo("MAX( CAST( NULLIF( TRIM( TBoleto.REMESSA ) , '' ) AS BIGINT ) )",
                FiltroConta(pCompensacao, pAgencia, pDigitoAgencia, pConta, pDigitoconta));
}

std::int64_t TBoleto::GetNumBoletoPorTituloInStatus(std::string_view pSeuNumero, std::string_view pInclusoRemessa,
                                                    std::string_view pStatusBoleto) {
  qv::data::DataSet ds;
  // The size 0 goes with an integer field; only string fields here are given a length.
  Le(ds, " SELECT COUNT(*) AS QUANTIDADE FROM TBoleto " +
                   FiltroTitulos(pSeuNumero, pInclusoRemessa, pStatusBoleto) + " ",
               "QUANTIDADE", qv::core::ftInteger, 0);
  return ds.IsEmpty() ? 0 : ds.Fields(0).AsInteger();
}

std::string TBoleto::GetTitulosVinculadosBoletoPorTituloInStatus(std::string_view pSeuNumero,
                                                                 std::string_view pInclusoRemessa,
                                                                 std::string_view pStatusBoleto) {
  qv::data::DataSet ds;
  // The server builds the whole line, for example "Título: 15 - 237 Nº 9", so one string column is
  // enough.
  Le(ds, " SELECT CONCAT( 'Título: ' , TBoleto.SEUNUMERO , ' - ' , TBoleto.BANCO , ' Nº ' , "
               "TBoleto.NOSSONUMERO ) AS TITULO FROM TBoleto " +
                   FiltroTitulos(pSeuNumero, pInclusoRemessa, pStatusBoleto) + " ",
               "TITULO", qv::core::ftString, 200);
  // Must come before the heading is written: callers take any non-empty text as a reason to refuse
  // the operation.
  if (ds.IsEmpty()) return {};
  std::string r = "Operações com títulos vinculados a boletos não são permitidas!\nTítulos já vinculados:";
  for (ds.First(); !ds.Eof(); ds.Next()) r += "\n" + ds.Fields(0).AsString();
  return r;
}

// Works on the physical table and column names, not on the class's field names as the queries
// above do. COALESCE makes a slip that was never counted go from NULL to 1, since NULL + 1 would
// stay NULL. The company condition leaves a slip of another company untouched.
void TBoleto::SomaImpressao(std::int64_t pCodigo) {
  // Two workstations printing one slip both count: the sum is the server's, never a value read.
  qv::core::GatewaySQL().Executa(
      "UPDATE financeiro.boleto SET bol_cd_documento_impresso = COALESCE(bol_cd_documento_impresso, 0) + 1 "
      "WHERE bol_cd_boleto = " + std::to_string(pCodigo) + " AND bol_cd_empresa = " + Empresa(),
      "TBoleto");
}

qv::core::TListaObjetos TVerificaClientesEmAtraso::Buscar(const std::vector<std::int64_t>& pCodigoClientes) {
  // No clients means no overdue slips; without this return the IN filter would be built from an
  // empty list.
  if (pCodigoClientes.empty()) return {};
  std::vector<qv::core::Variant> clientes(pCodigoClientes.begin(), pCodigoClientes.end());
  // Settled, refused and written-off slips are left out even when their due date has passed.
  std::vector<qv::core::Variant> situacoes{qv::core::Variant(std::string("A")), qv::core::Variant(std::string("P"))};
  TBoleto b;
  b.SetFiltroLista("CODCLIENTE", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(clientes, qv::core::ftInteger));
  // Strictly earlier than today: on the 10th, a slip due on the 9th is found and one due on the
  // 10th is not.
  b.SetFiltro("VENCIMENTO", qv::core::tcMenorQue, qv::core::Variant(qv::data::Date::Hoje()));
  b.SetFiltroLista("STATUS", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(situacoes, qv::core::ftString));
  b.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(qv::core::EmpresaLogada()));
  return b.BDToList();
}

TRetornoCobranca::TRetornoCobranca() : TClasseBase("TRetornoCobranca") {}

void TRetornoCobranca::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Set after the base hook, so the session's company replaces whatever the record held before.
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
}

void TRetornoCobranca::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  // Added after the base hook at the moment of searching, so a caller does not need to filter by
  // company itself.
  SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(qv::core::EmpresaLogada()));
}

TRetornoConflito::TRetornoConflito() : TClasseBase("TRetornoConflito") {}

// Reduces the engine's many occurrence types to the letters stored in a slip's STATUS. The groups
// are listed by hand, so a type added to the engine falls into the default until it is placed
// here.
char SituacaoRetornoDe(TTipoOcorrencia tipo) {
  using enum TTipoOcorrencia;
  switch (tipo) {
    case toRetornoBaixaAutomatica:
    case toRetornoBaixaCreditoCCAtravesSispag:
    case toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp:
    case toRetornoBaixado:
    case toRetornoBaixadoFrancoPagamento:
    case toRetornoBaixadoInstAgencia:
    case toRetornoBaixadoPorDevolucao:
    case toRetornoBaixadoViaArquivo:
    case toRetornoBaixaOuLiquidacaoEstornada:
    case toRetornoBaixaPorProtesto:
    case toRetornoBaixaPorTerSidoLiquidado:
    case toRetornoBaixaSimples:
    case toRetornoBaixaTransferenciaParaDesconto:
      return 'B';
    case toRetornoBaixaRejeitada:
    case toRetornoComandoRecusado:
    case toRetornoRegistroRecusado:
      return 'X';
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    // A partial settlement gives the same letter as a full one; the amounts in TRetorno tell them
    // apart.
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
      return 'R';
    default:
      // Anything not listed above counts as P, which the blocking checks treat as a live slip that
      // ties its title.
      return 'P';
  }
}

std::string LimpaTextoRetorno(std::string_view texto) {
  std::string s(Apara(texto));
  // Line breaks are dropped, not turned into blanks, so "a\r\nb" becomes "ab".
  std::erase_if(s, [](char c) { return c == '\'' || c == '\r' || c == '\n'; });
  // Trimmed a second time because removing and replacing characters can leave blanks at either
  // end.
  s = Apara(API::TrocaCaracterEspecial(s));
  // Copies a blank only when the last character kept is not one, so "a   b" becomes "a b".
  std::string r;
  for (char c : s)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  return r;
}

std::string JuntaLinhas(const std::vector<std::string>& l) {
  std::string r;
  // The break goes before every line but the first, so the text has no trailing break and an empty
  // list gives an empty text.
  for (std::size_t i = 0; i < l.size(); ++i) r += (i ? "\r\n" : "") + l[i];
  return r;
}

// Each of the two received amounts falls back on the other when it is not positive. With ValorPago
// 100.00 and ValorRecebido 97.50, the record gets 100.00 as received and 97.50 as credited; with
// ValorPago 0 both become 97.50. The two reason lists are joined first and cleaned afterwards,
// which takes the joining breaks out again. VALORTITULO is not taken from the title and keeps its
// default.
TRetorno::TRetorno(const qv::boleto::TTitulo& t)
    : NumeroDocumento(Apara(t.NumeroDocumento)),
      Vencimento(t.Vencimento()),
      Pagamento(t.DataCredito),
      SituacaoRetorno(SituacaoRetornoDe(t.OcorrenciaOriginal.Tipo)),
      NossoNumero(t.NossoNumero()),
      SeuNumero(Apara(t.SeuNumero)),
      ValorDocumento(t.ValorDocumento()),
      ValorRecebido(t.ValorPago > 0 ? t.ValorPago : t.ValorRecebido),
      ValorCreditado(t.ValorRecebido > 0 ? t.ValorRecebido : t.ValorPago),
      ValorAcrescimo(qv::data::Currency::FromDouble(t.ValorMoraJuros)),
      ValorDesconto(t.ValorDesconto),
      SituacaoRetornoDescricao(LimpaTextoRetorno(t.OcorrenciaOriginal.Descricao())),
      MotivoRejeicaoComando(LimpaTextoRetorno(JuntaLinhas(t.MotivoRejeicaoComando))),
      DescricaoMotivoRejeicaoComando(LimpaTextoRetorno(JuntaLinhas(t.DescricaoMotivoRejeicaoComando))),
      SACADOCNPJCPF(t.Sacado.CNPJCPF) {}

// Reads the row the dataset stands on and does not move it, so the caller positions it first.
// Document and registration numbers lose their mask, and street, number and district have special
// characters replaced; the other texts are taken as they are.
TTomador::TTomador(qv::data::DataSet& c)
    : FCodigo(c.FieldByName("CODIGO").AsInteger()),
      FRazaoSocial(c.FieldByName("NOME").AsString()),
      FCpfCnpj(API::RemoveMascara(c.FieldByName("DOCUMENTO").AsString())),
      FInscricaoEstadual(API::RemoveMascara(c.FieldByName("INSCRICAOESTADUAL").AsString())),
      FInscricaoMunicipal(API::RemoveMascara(c.FieldByName("INSCRICAOMUNICIPAL").AsString())),
      FEnderecoEndereco(API::TrocaCaracterEspecial(c.FieldByName("LOGRADOURO").AsString())),
      FEnderecoNumero(API::TrocaCaracterEspecial(c.FieldByName("NUMERO").AsString())),
      FEnderecoBairro(API::TrocaCaracterEspecial(c.FieldByName("BAIRRO").AsString())),
      FEnderecoMunicipio(c.FieldByName("MUNICIPIO").AsString()),
      FEnderecoUF(c.FieldByName("UF").AsString()),
      FTomador(c.FieldByName("CEP").AsString()),
      FEnderecoPais(c.FieldByName("NOMEPAIS").AsString()),
      FEnderecoCodigoPais(c.FieldByName("CODPAIS").AsString()),
      FContatoTelefone(c.FieldByName("TELEFONE1").AsString()),
      FContatoEmail(c.FieldByName("EMAIL").AsString()) {}

void TTomador::ConsultaTomador(qv::data::DataSet& pCds, std::vector<std::int64_t> pLista) {
  // Closing and clearing the old definitions lets a caller pass the same dataset again; otherwise
  // the columns would be added on top of the earlier ones.
  pCds.Close();
  pCds.ClearFieldDefs();
  using enum qv::core::TFieldType;
  // Column name, type and length. The TTomador constructor looks its fields up by these names, so
  // renaming one here breaks it there.
  const std::pair<const char*, std::pair<qv::core::TFieldType, int>> campos[] = {
      {"CODIGO", {ftInteger, 0}},         {"CEP", {ftString, 10}},       {"NUMERO", {ftString, 10}},
      {"BAIRRO", {ftString, 80}},         {"CODMUNICIPIO", {ftString, 10}}, {"UF", {ftString, 2}},
      {"CODPAIS", {ftInteger, 0}},        {"NOMEPAIS", {ftString, 80}},  {"LOGRADOURO", {ftString, 80}},
      {"TELEFONE1", {ftString, 20}},      {"NOME", {ftString, 80}},      {"EMAIL", {ftString, 200}},
      {"DOCUMENTO", {ftString, 20}},      {"INSCRICAOESTADUAL", {ftString, 20}},
      {"INSCRICAOMUNICIPAL", {ftString, 20}}, {"MUNICIPIO", {ftString, 60}}};
  for (const auto& [nome, tipo] : campos) pCds.AddFieldDef(nome, tipo.first, tipo.second);
  pCds.CreateDataSet();
  std::vector<qv::core::Variant> codigos(pLista.begin(), pLista.end());
  const auto lista = qv::core::TFiltro::GeraArrayFiltro(codigos, ftInteger);
  // Returns after the dataset has been created: with no persons the caller still gets an open
  // dataset with all the columns and no rows.
  if (lista.Vazia()) return;
  qv::reports::TConsulta consulta;
  consulta.SetFiltroLista("TPessoa.CODIGO", qv::core::tcIn, lista);
  consulta.GetTomador(pCds);
}

}  // namespace qv::finance::boletos
