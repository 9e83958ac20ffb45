/*
 * Sends slips to PenseBank as JSON for registration, due date change, protest, write-off,
 * cancelling and queries, and reads its answers. DefinirURL and GerarDados switch on the same
 * operation, so address, HTTP method and body must be kept in step between them. Several body
 * parts, such as discount, interest and document kind, come from the bbjson helpers of the Banco
 * do Brasil client, so a change there also alters what is sent here. Answers with a status above
 * 399 become a single rejection, and slips in a list or a detail pass through one common reader.
 */
#include "bankslips/ws/BoletoWPenseBank.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWBancoBrasilAPI.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;

namespace {

// Day first, zero-filled: 5 March 2024 gives "05/03/2024".
std::string DataBarras(Date d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.Dia(), d.Mes(), d.Ano());
  return b;
}

bool Tem(Date d) { return d.Serial() > 0; }

// Raises only the letters a to z; the bytes of accented letters pass unchanged, so UTF-8 text is
// not broken.
std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

TOperacao Operacao(const TMotorBoleto& b) { return b.Configuracoes().WebService.Operacao; }

}  // namespace

// The user key is set only when there is a title, so a list query leaves FPKeyUser as it was.
void TBoletoW_PenseBank_API::GerarHeader() {
  DefinirContentType();
  if (FTitulo) FPKeyUser = FBoleto->Cedente().CedenteWS.KeyUser;
}

// No token is requested: the client id itself is the credential.
std::string TBoletoW_PenseBank_API::GerarTokenAutenticacao() { return FOAuth->ClientID(); }

void TBoletoW_PenseBank_API::DefinirURL() {
  // Only production gets the production address; any other environment value goes to the test one.
  const std::string base = Endereco(FBoleto->Configuracoes().WebService.Ambiente == dfeConversao::taProducao ? kProducao
                                                                                                           : kHomologacao);
  switch (Operacao(*FBoleto)) {
    case TOperacao::tpInclui: FPURL = base + "/Boleto"; break;
    case TOperacao::tpAltera:
      // Any occurrence but protest gets the postponement path here; it is GerarDados that refuses
      // those other than a due date change.
      FPURL = base + (FTitulo && FTitulo->OcorrenciaOriginal.Tipo == T::toRemessaProtestar ? "/BoletoProtesto"
                                                                                          : "/BoletoProrrogacao");
      break;
    case TOperacao::tpBaixa: FPURL = base + "/BoletoBaixa"; break;
    // The query names its slip in the address: a GET carries no body that clients and servers keep.
    case TOperacao::tpConsulta:
      FPURL = base + "/BoletoConsulta";
      if (FTitulo)
        FPURL += "?idboleto=" + CodificarFormulario(FTitulo->NumeroDocumento) +
                 "&numeroTituloCliente=" + CodificarFormulario(FTitulo->NossoNumero());
      break;
    case TOperacao::tpConsultaDetalhe: FPURL = base + "/BoletoConsultaLista"; break;
    case TOperacao::tpCancelar: FPURL = base + "/BoletoCancelamento"; break;
    default: OperacaoNaoImplementada();
  }
}

// The method is set even without a title; the body then stays empty, having been cleared at the
// start.
void TBoletoW_PenseBank_API::GerarDados() {
  const TOperacao op = Operacao(*FBoleto);
  FPDadosMsg.clear();
  // Uses FTitulo without testing it, so it may be called only after the null check, as the
  // write-off case does.
  auto identificacao = [&] {
    return Json{{"idboleto", FTitulo->NumeroDocumento}, {"numeroTituloCliente", FTitulo->NossoNumero()}}.dump();
  };
  switch (op) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpAltera: {
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (!FTitulo) break;
      const TTitulo& t = *FTitulo;
      // Only these two changes have a service: any other would post an empty object to the bare host.
      if (t.OcorrenciaOriginal.Tipo == T::toRemessaAlterarVencimento) {
        // A title with no due date sends "{}"; a protest with no positive number of days does the
        // same.
        FPDadosMsg = Tem(t.Vencimento()) ? Json{{"idboleto", t.NumeroDocumento},
                                                {"dataVencimento", DataBarras(t.Vencimento())},
                                                {"numeroTituloCliente", t.NossoNumero()}}
                                               .dump()
                                         : "{}";
      } else if (t.OcorrenciaOriginal.Tipo == T::toRemessaProtestar) {
        FPDadosMsg = t.DiasDeProtesto() > 0 ? Json{{"idboleto", t.NumeroDocumento},
                                                   {"numeroTituloCliente", t.NossoNumero()},
                                                   {"quantidadeDiasProtesto", t.DiasDeProtesto()}}
                                                  .dump()
                                            : "{}";
      } else {
        OperacaoNaoImplementada();
      }
      break;
    }
    case TOperacao::tpBaixa:
    case TOperacao::tpCancelar:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = identificacao();
      break;
    case TOperacao::tpConsulta: FMetodoHTTP = TMetodoHTTP::htGET; break;
    case TOperacao::tpConsultaDetalhe: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
}

// Builds the registration body. Amounts go as plain JSON numbers, so 150.75 is sent as 150.75 and
// not in cents, and optional blocks are left out when their date or amount is not set.
std::string TBoletoW_PenseBank_API::Inclusao() const {
  const TTitulo& t = *FTitulo;
  const TCedenteWS& ws = FBoleto->Cedente().CedenteWS;
  Json j;
  j["idexterno"] = t.SeuNumero;
  j["dataEmissao"] = DataBarras(t.DataDocumento);
  j["dataVencimento"] = DataBarras(t.Vencimento());
  j["valorOriginal"] = t.ValorDocumento().ToDouble();
  j["valorAbatimento"] = t.ValorAbatimento.ToDouble();
  // The service wants days, not a date: due on 10 June with protest on 15 June gives 5.
  if (Tem(t.DataProtesto())) j["quantidadeDiasProtesto"] = t.DataProtesto().Serial() - t.Vencimento().Serial();
  if (t.DiasDeNegativacao() > 0) {
    j["quantidadeDiasNegativacao"] = t.DiasDeNegativacao();
    j["orgaoNegativador"] = wj::ParaInteiro(t.OrgaoNegativador);
  }
  // A limit date implies that the overdue slip may still be paid, so the flag and the count of
  // days go together.
  if (Tem(t.DataLimitePagto)) {
    j["indicadorAceiteTituloVencido"] = "S";
    j["numeroDiasLimiteRecebimento"] = t.DataLimitePagto.Serial() - t.Vencimento().Serial();
  }
  j["codigoAceite"] = t.Aceite == TAceiteTitulo::atSim ? "A" : "N";
  j["codigoTipoTitulo"] = bbjson::Especie(t.EspecieDoc);
  j["descricaoTipoTitulo"] = t.EspecieDoc;
  if (t.TipoPagamento == TTipo_Pagamento::tpAceita_Qualquer_Valor) j["indicadorPermissaoRecebimentoParcial"] = "S";
  // Trimmed before being cut to 15, so that leading blanks do not use up the room.
  j["numeroTituloBeneficiario"] = wj::Primeiros(Maiusculas(std::string(qv::text::Apara(t.NumeroDocumento))), 15);
  std::string mensagem;
  // The space goes in only once there is text before it, so the first line gets none.
  for (const std::string& l : t.Mensagem) mensagem += (mensagem.empty() ? "" : " ") + l;
  j["campoUtilizacaoBeneficiario"] = wj::Primeiros(std::string(qv::text::Apara(qv::text::Maiusculas(mensagem))), 30);
  j["numeroTituloCliente"] = FBoleto->Banco().MontarCampoNossoNumero(t);
  // Joining three empty instructions leaves only blanks, which the trim removes before the cut to
  // 165.
  j["mensagemBloquetoOcorrencia"] =
      Maiusculas(wj::Primeiros(std::string(qv::text::Apara(t.Instrucao1 + " " + t.Instrucao2 + " " + t.Instrucao3)), 165));
  if (Tem(t.DataDesconto)) j["desconto"] = bbjson::Desconto(t.TipoDesconto, t.DataDesconto, t.ValorDesconto);
  if (t.ValorMoraJuros > 0) j["jurosMora"] = bbjson::Juros(t);
  if (Tem(t.DataMulta)) {
    Json m;
    // Type 3 means no fine and goes without a value. PercentualMulta is money for type 1 and a
    // rate for type 2: 2 with MultaValorFixo unset is sent as "porcentagem" 2.
    const int tipo = t.PercentualMulta <= 0 ? 3 : t.MultaValorFixo ? 1 : 2;
    m["tipo"] = tipo;
    m["data"] = bbjson::Data(t.DataMulta);
    if (tipo == 1) m["valor"] = t.PercentualMulta;
    if (tipo == 2) m["porcentagem"] = t.PercentualMulta;
    j["multa"] = m;
  }
  const TSacado& s = t.Sacado;
  const std::string doc = wj::Digitos(s.CNPJCPF);
  // The postal code is sent as a number, so one without any digit cannot be converted; the
  // exception names the title, which helps when many are sent.
  if (wj::Digitos(s.CEP).empty())
    throw EBoletoWSException(ClassName() + ": o CEP do pagador do título " + t.NumeroDocumento + " não tem números");
  // Exactly 11 digits means a person; any other length, even an empty document, is sent as type 2.
  j["pagador"] = {{"tipoInscricao", doc.size() == 11 ? 1 : 2},
                  {"numeroInscricao", doc},
                  {"nome", s.NomeSacado},
                  {"endereco", s.Logradouro + " " + s.Numero},
                  {"cep", wj::NumeroDosDigitos(s.CEP)},
                  {"cidade", s.Cidade},
                  {"bairro", s.Bairro},
                  {"uf", s.UF},
                  {"telefone", s.Fone},
                  {"email", s.Email}};
  const TSacadoAvalista& a = s.SacadoAvalista;
  // The final beneficiary is optional and depends only on its document; here the document goes as
  // a number, while the payer's goes as text.
  if (!a.CNPJCPF.empty()) {
    const std::string d = wj::Digitos(a.CNPJCPF);
    j["beneficiarioFinal"] = {
        {"tipoInscricao", d.size() == 11 ? 1 : 2}, {"numeroInscricao", wj::NumeroDosDigitos(d)}, {"nome", a.NomeAvalista}};
  }
  j["cnpjSh"] = ws.KeyUser;
  j["pix"] = ws.IndicadorPix;
  j["emailGeracao"] = ws.IndicadorEmail;
  j["sms"] = ws.IndicadorSMS;
  return j.dump();
}

namespace {

// Fallback texts for a list answer without a body, looked up by HTTP status in LerRespostaVazia.
const wj::TRespostaVazia kVazias[] = {
    {404, "", "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.", ""},
    {503, "ERRO INTERNO BB",
     "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde.",
     "ERRO INTERNO nos servidores do Banco."}};

// One slip of a list or the detail; a due date that is no date stops the reading.
void LerElemento(TBoletoRetornoWS& r, const Json& e) {
  TBoletoDadosRet& d = r.DadosRet;
  d.IDBoleto.IDBoleto = std::to_string(wj::Inteiro(e, "idboleto"));
  // This reading takes neither the bar code nor the bank's number from the answer; both are
  // cleared, so the copies made below are empty too.
  d.IDBoleto.CodBarras.clear();
  d.IDBoleto.NossoNum.clear();
  d.IDBoleto.LinhaDig = wj::Texto(e, "codigoLinhaDigitavel");
  r.indicadorContinuidade = false;
  TBoletoTituloRet& t = d.TituloRet;
  t.CodBarras = d.IDBoleto.CodBarras;
  t.LinhaDig = d.IDBoleto.LinhaDig;
  t.NossoNumero = d.IDBoleto.NossoNum;
  const auto venc = qv::data::Date::Parse(wj::Texto(e, "dataVencimentoTituloCobranca"));
  // Thrown inside the try blocks of both callers, so it becomes a false result. In a list, the
  // slips read before this one stay and the rest are not read.
  if (!venc) throw EBoletoWSException("dataVencimentoTituloCobranca inválida");
  t.Vencimento = *venc;
  t.ValorDocumento = Currency::FromDouble(wj::Numero(e, "valorOriginalTituloCobranca"));
  t.ValorAtual = wj::Numero(e, "valorOriginalTituloCobranca");
  const std::string situacao = wj::Texto(e, "situacaoEstadoTituloCobranca");
  t.EstadoTituloCobranca = situacao;
  // The paid amount is taken only in these two states; in the others ValorPago keeps what it had.
  if (situacao == "LIQUIDADO" || situacao == "BAIXADO POR SOLICITACAO")
    t.ValorPago = Currency::FromDouble(wj::Numero(e, "valor"));
}

}  // namespace

// Fills the slip data for a registration or a detail; other operations keep just the JSON and any
// rejection.
bool TRetornoEnvio_PenseBank_API::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  if (qv::text::Apara(FRetWS).empty()) return true;
  // Parsed outside the try, so an exception from parsing reaches the caller, while one raised when
  // reading the fields gives false.
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  r.JSON = j.dump();
  try {
    // The rejection carries the HTTP status as its code, since only the message is taken from the
    // body.
    if (HTTPResultCode > 399) {
      TBoletoRejeicao& x = r.CriarRejeicaoLista();
      x.Codigo = std::to_string(HTTPResultCode);
      x.Mensagem = wj::Texto(j, "message");
      return true;
    }
    TBoletoDadosRet& d = r.DadosRet;
    if (op == TOperacao::tpInclui) {
      d.IDBoleto.CodBarras = d.TituloRet.CodBarras = wj::Texto(j, "codigoBarraNumerico");
      d.IDBoleto.LinhaDig = d.TituloRet.LinhaDig = wj::Texto(j, "linhaDigitavel");
      d.IDBoleto.NossoNum = d.TituloRet.NossoNumero = wj::Texto(j, "numeroTituloCliente");
      d.IDBoleto.IDBoleto = std::to_string(wj::Inteiro(j, "idboleto"));
      d.IDBoleto.URL = wj::Texto(j, "url_boleto");
      d.IDBoleto.URLPDF = wj::Texto(j, "url_pdf");
      d.TituloRet.TxId = wj::Texto(j, "pixHash");
      d.TituloRet.EMV = wj::Texto(j, "pixQrCode");
      d.TituloRet.SeuNumero = wj::Texto(j, "idexterno");
    } else if (op == TOperacao::tpConsultaDetalhe) {
      LerElemento(r, j);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Errors go to the first record and each entry of "boletos" gets its record from Proximo before
// LerElemento fills it.
bool TRetornoEnvio_PenseBank_API::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  bool resultado = true;
  if (wj::LerRespostaVazia(primeiro, FRetWS, HTTPResultCode, kVazias, resultado)) return resultado;
  // The raw text is kept before parsing, so it remains in the record even when the parsing fails.
  primeiro.JSON = FRetWS;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  try {
    if (HTTPResultCode > 399) {
      TBoletoRejeicao& x = primeiro.CriarRejeicaoLista();
      x.Codigo = std::to_string(HTTPResultCode);
      x.Mensagem = wj::Texto(j, "message");
      return true;
    }
    for (const Json& e : wj::Lista(j, "boletos")) {
      LerElemento(lista.Proximo(), e);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
