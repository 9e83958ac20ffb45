/*
 * Turns a slip title into JSON requests for the bank's REST service and reads the answers back
 * into the return record. GerarDados first has DefinirURL choose address and verb, then builds the
 * body for a registration, change or write-off; the detail query travels in the query string. For
 * a change, address and body are both picked by the occurrence of the first slip in the list, so
 * the two switches have to be kept in step. LerRetorno gathers rejections before it copies slip
 * data, so a refused request fills no slip fields.
 */
#include "bankslips/ws/BoletoWBancoob.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;

namespace {

// A date counts as filled only with a serial above 0; the code below uses this to choose between
// sending a field and leaving it out.
bool Tem(Date d) { return d.Serial() > 0; }

std::string EmLista(const Json& j) { return "[" + j.dump() + "]"; }

// Starts from the bank's formatted field rather than the raw NossoNumero and sends its digits as a
// number, so leading zeros disappear: "000123-4" becomes 1234.
std::int64_t NossoNumeroEnviado(TMotorBoleto& b, const TTitulo& t) {
  return wj::NumeroDosDigitos(b.Banco().MontarCampoNossoNumero(t));
}

// Takes the first filled of SeuNumero, NumeroDocumento and the digits of the formatted own number.
// With aparar a text of blanks counts as empty and falls through to the next one; without it the
// texts are tested and sent as held.
std::string SeuNumero(TMotorBoleto& b, const TTitulo& t, bool aparar) {
  auto a = [&](const std::string& s) { return aparar ? std::string(qv::text::Apara(s)) : s; };
  if (!a(t.SeuNumero).empty()) return a(t.SeuNumero);
  if (!a(t.NumeroDocumento).empty()) return a(t.NumeroDocumento);
  return wj::Digitos(b.Banco().MontarCampoNossoNumero(t));
}

// The first date decides: without it the type is 0 and neither first date nor first value is
// written. The value field carries money for type 1 and a rate for type 2.
void Desconto(Json& j, const TTitulo& t) {
  if (!Tem(t.DataDesconto)) {
    j["tipoDesconto"] = 0;
  } else if (t.TipoDesconto == TTipoDesconto::tdValorFixoAteDataInformada ||
             t.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada) {
    j["tipoDesconto"] = t.TipoDesconto == TTipoDesconto::tdValorFixoAteDataInformada ? 1 : 2;
    j["dataPrimeiroDesconto"] = DataHoraComFusoLocal(t.DataDesconto);
    j["valorPrimeiroDesconto"] = t.ValorDesconto.ToDouble();
  }
  // The second and third discounts depend on their own dates alone and carry no type.
  if (Tem(t.DataDesconto2)) {
    j["dataSegundoDesconto"] = DataHoraComFusoLocal(t.DataDesconto2);
    j["valorSegundoDesconto"] = t.ValorDesconto2.ToDouble();
  }
  if (Tem(t.DataDesconto3)) {
    j["dataTerceiroDesconto"] = DataHoraComFusoLocal(t.DataDesconto3);
    j["valorTerceiroDesconto"] = t.ValorDesconto3.ToDouble();
  }
}

// The title is not const because an empty CodigoMora is filled in here from CodigoMoraJuros and
// stays filled after the call. A daily amount gives "1", a monthly rate "2" and every other kind
// "3".
void Juros(Json& j, TTitulo& t) {
  if (t.CodigoMora().empty())
    t.SetCodigoMora(t.CodigoMoraJuros == TCodigoJuros::cjValorDia    ? "1"
                    : t.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ? "2"
                                                                          : "3");
  const std::int64_t k = wj::ParaInteiro(t.CodigoMora());
  // Codes 0 and 3 both go out as type 3 with a zero value and no date.
  if (k == 0 || k == 3) {
    j["tipoJurosMora"] = 3;
    j["valorJurosMora"] = 0;
  } else if (k == 1 || k == 2) {
    j["tipoJurosMora"] = k;
    j["dataJurosMora"] = DataHoraComFusoLocal(t.DataMoraJuros);
    j["valorJurosMora"] = t.ValorMoraJuros;
  }
}

// PercentualMulta holds the figure for both kinds; MultaValorFixo tells whether it is money (type
// 1) or a percentage (type 2). Zero or less goes out as type 0, without a date.
void Multa(Json& j, const TTitulo& t) {
  if (t.PercentualMulta <= 0) {
    j["tipoMulta"] = 0;
    j["valorMulta"] = 0;
    return;
  }
  j["tipoMulta"] = t.MultaValorFixo ? 1 : 2;
  // A penalty with no date of its own starts on the interest date.
  j["dataMulta"] = DataHoraComFusoLocal(Tem(t.DataMulta) ? t.DataMulta : t.DataMoraJuros);
  j["valorMulta"] = t.PercentualMulta;
}

}  // namespace

// Date and hour are printed from the argument; the calendar conversion serves only to find the
// machine's zone offset on that day.
std::string DataHoraComFusoLocal(Date d) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  tm.tm_year = d.Ano() - 1900;
  tm.tm_mon = d.Mes() - 1;
  tm.tm_mday = d.Dia();
  // With -1 the C library decides whether daylight saving applies on that day, so the offset
  // follows the date given and not today's.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  std::tm local{};
  localtime_r(&t, &local);
  char fuso[8] = "+0000";
  std::strftime(fuso, sizeof fuso, "%z", &local);
  char b[40];
  // The "%z" text has no colon ("-0300"), so its five characters are placed one by one to give
  // "-03:00".
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT00:00:00%c%c%c:%c%c", d.Ano(), d.Mes(), d.Dia(), fuso[0], fuso[1], fuso[2],
                fuso[3], fuso[4]);
  return b;
}

double ValorAposCifrao(const std::string& texto) {
  const auto p = texto.find("R$");
  if (p == std::string::npos) return 0;
  std::string s(qv::text::Apara(texto.substr(p + 2)));
  // For "R$ 1.234,56" the trimmed text is "1.234,56" and the last separator is at index 5: the
  // point at index 1 is dropped, the comma becomes a point, and "1234.56" is parsed.
  const auto ultimo = s.find_last_of(".,");
  std::string numero;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.' || s[i] == ',') {
      if (i == ultimo) numero += '.';
    } else {
      numero += s[i];
    }
  }
  double v = 0;
  const auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), v);
  // from_chars ignores the locale, and the whole text must be consumed: "10.00 em dinheiro" stops
  // at the space and gives 0 rather than a partial reading.
  return erro == std::errc() && fim == numero.data() + numero.size() ? v : 0;
}

TBoletoW_Bancoob::TBoletoW_Bancoob(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept = "application/json";
  // FOAuth may be absent, hence the test. One token address serves both environments, because the
  // test environment takes its token from the configuration.
  if (FOAuth) {
    FOAuth->SetURL(Endereco(kToken));
    FOAuth->Payload = true;
  }
}

// The certificate is set before the base class starts its work; Enviar and DefinirParamOAuth do
// the same, so it is in place whichever of them runs first.
std::string TBoletoW_Bancoob::GerarRemessa() {
  DefinirCertificado();
  return TBoletoWSREST::GerarRemessa();
}

bool TBoletoW_Bancoob::Enviar() {
  DefinirCertificado();
  return TBoletoWSREST::Enviar();
}

void TBoletoW_Bancoob::DefinirContentType() { FPContentType = "application/json"; }

// The header list is rebuilt from nothing, so repeated requests on one object do not pile up
// client_id lines. An empty ClientID adds no line.
void TBoletoW_Bancoob::GerarHeader() {
  DefinirContentType();
  FPKeyUser.clear();
  const std::string& id = FBoleto->Cedente().CedenteWS.ClientID;
  FPHeaders.clear();
  if (!id.empty()) FPHeaders.push_back("client_id: " + id);
}

// The test environment uses the configured TokenHomologacao and requests nothing; every other
// environment asks the OAuth server for a token.
void TBoletoW_Bancoob::DefinirAuthorization() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  FPAuthorization = "Authorization: Bearer " +
                    (ws.Ambiente == dfeConversao::taHomologacao ? ws.TokenHomologacao : GerarTokenAutenticacao());
}

std::string TBoletoW_Bancoob::GerarTokenAutenticacao() {
  FOAuth->Payload = true;
  return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Bancoob::DefinirParamOAuth() {
  DefinirCertificado();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "client_id=" + c.ClientID + "&scope=" + c.Scope + "&grant_type=client_credentials";
}

void TBoletoW_Bancoob::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  // Only the production environment reaches the production address; every other value goes to the
  // test one.
  const std::string base = Endereco(ws.Ambiente == dfeConversao::taProducao ? kProducao : kHomologacao);
  // PATCH is the starting verb, kept by the write-off and by the changes that do not replace it
  // below.
  FMetodoHTTP = TMetodoHTTP::htPATCH;
  switch (ws.Operacao) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      FPURL = base + "/boletos";
      break;
    case TOperacao::tpAltera: {
      // The occurrence comes from the first slip in the list, while the body is filled from
      // FTitulo, so the slips of one batch must share the same occurrence.
      const auto& lista = FBoleto->ListadeBoletos();
      const T tipo = lista.empty() ? T::toTipoOcorrenciaNenhum : lista.front()->OcorrenciaOriginal.Tipo;
      std::string caminho;
      switch (tipo) {
        case T::toRemessaBaixar: caminho = "/boletos/baixa"; break;
        case T::toRemessaAlterarSeuNumero: caminho = "/boletos/seu-numero"; break;
        case T::toRemessaConcederDesconto:
        case T::toRemessaAlterarDesconto: caminho = "/boletos/descontos"; break;
        case T::toRemessaAlterarVencimento: caminho = "/boletos/prorrogacoes/data-vencimento"; break;
        // Asking for a protest and holding it back share one address; only the verb, POST or
        // DELETE, tells them apart.
        case T::toRemessaProtestar:
          caminho = "/boletos/protestos";
          FMetodoHTTP = TMetodoHTTP::htPOST;
          break;
        case T::toRemessaSustarProtesto:
          caminho = "/boletos/protestos";
          FMetodoHTTP = TMetodoHTTP::htDELETE;
          break;
        case T::toRemessaCobrarJurosMora:
        case T::toRemessaAlterarJurosMora: caminho = "/boletos/encargos/juros-mora"; break;
        case T::toRemessaAlterarMulta: caminho = "/boletos/encargos/multas"; break;
        case T::toRemessaAlterarValorAbatimento: caminho = "/boletos/abatimentos"; break;
        case T::toRemessaAlterarEspecieTitulo: caminho = "/boletos/especie-documento"; break;
        default: break;
      }
      FPURL = base + caminho;
      break;
    }
    case TOperacao::tpBaixa: FPURL = base + "/boletos/baixa"; break;
    case TOperacao::tpConsultaDetalhe: {
      FMetodoHTTP = TMetodoHTTP::htGET;
      std::string nn;
      if (FTitulo) {
        // The check digit is appended before the zeros are cut: digits "0000123" with check digit
        // "4" give "1234". A number made of zeros alone keeps its last "0", and without a title
        // the value stays empty.
        nn = qv::text::SoDigitos(FTitulo->NossoNumero()) + FBoleto->Banco().CalcularDigitoVerificador(*FTitulo);
        const auto p = nn.find_first_not_of('0');
        nn = p == std::string::npos ? nn.substr(nn.empty() ? 0 : nn.size() - 1) : nn.substr(p);
      }
      FPURL = base + "/boletos?numeroContrato=" + qv::text::SoDigitos(FBoleto->Cedente().CodigoCedente) +
              "&modalidade=1&nossoNumero=" + nn;
      break;
    }
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_Bancoob::GerarDados() {
  // The address is set even without a title; only the body then stays empty.
  DefinirURL();
  FPDadosMsg.clear();
  if (!FTitulo) return;
  switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui: FPDadosMsg = Inclusao(); break;
    case TOperacao::tpAltera: FPDadosMsg = Alteracao(); break;
    case TOperacao::tpBaixa: {
      Json j;
      j["numeroContrato"] = wj::ParaInteiro(FBoleto->Cedente().CodigoCedente);
      const std::int64_t modalidade = wj::ParaInteiro(FBoleto->Cedente().Modalidade);
      // A modality of 0 is sent as 1, here as in registration and change.
      j["modalidade"] = modalidade == 0 ? 1 : modalidade;
      j["nossoNumero"] = NossoNumeroEnviado(*FBoleto, *FTitulo);
      j["seuNumero"] = SeuNumero(*FBoleto, *FTitulo, false);
      FPDadosMsg = EmLista(j);
      break;
    }
    // The detail query ends here with no body, since its keys are already in the address.
    default: break;
  }
}

std::string TBoletoW_Bancoob::Inclusao() const {
  TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  const std::string conta = c.Conta() + c.ContaDigito;
  // Account and check digit are joined and sent as one number, "1234" and "5" as 12345, so a
  // letter as check digit is refused before any JSON is built.
  if (!qv::text::TodosDigitos(conta) || conta.empty())
    throw EBoletoWSException(ClassName() + ": a conta do beneficiário \"" + conta + "\" não é um número");
  if (!qv::text::TodosDigitos(qv::text::Apara(t.NossoNumero())))
    throw EBoletoWSException(ClassName() + ": o nosso número \"" + t.NossoNumero() + "\" do título " +
                                 t.NumeroDocumento + " não é um número");
  Json j;
  j["numeroContrato"] = wj::ParaInteiro(c.CodigoCedente);
  const std::int64_t modalidade = wj::ParaInteiro(c.Modalidade);
  j["modalidade"] = modalidade == 0 ? 1 : modalidade;
  j["numeroContaCorrente"] = wj::ParaInteiro(conta);
  j["especieDocumento"] = t.EspecieDoc;
  j["dataEmissao"] = DataHoraComFusoLocal(t.DataDocumento);
  // Without a positive own number the key is left out altogether. The number in the bank's answer
  // is read by LerRetorno into IDBoleto.NossoNum.
  if (wj::ParaInteiro(t.NossoNumero()) > 0) j["nossoNumero"] = NossoNumeroEnviado(*FBoleto, t);
  const std::string digitos = wj::Digitos(FBoleto->Banco().MontarCampoNossoNumero(t));
  // Here the document number comes first and SeuNumero second, the reverse of the SeuNumero
  // helper. LerRetorno relies on this split: seuNumero returns to NumeroDocumento and
  // identificacaoBoletoEmpresa to SeuNumero.
  j["seuNumero"] = !t.NumeroDocumento.empty() ? t.NumeroDocumento : !t.SeuNumero.empty() ? t.SeuNumero : digitos;
  j["identificacaoBoletoEmpresa"] = !t.SeuNumero.empty() ? t.SeuNumero : digitos;
  // One answer serves both issue and distribution: 1 when the bank issues the slip, 2 otherwise.
  const int emissao = c.ResponEmissao == TResponEmissao::tbBancoEmite ? 1 : 2;
  j["identificacaoEmissaoBoleto"] = emissao;
  j["identificacaoDistribuicaoBoleto"] = emissao;
  j["valor"] = t.ValorDocumento().ToDouble();
  j["dataVencimento"] = DataHoraComFusoLocal(t.Vencimento());
  // Instalments below 1 are sent as 1.
  j["numeroParcela"] = std::max(1, t.Parcela());
  j["aceite"] = t.Aceite == TAceiteTitulo::atSim;
  if (Tem(t.DataProtesto())) {
    j["codigoProtesto"] = t.TipoDiasProtesto() == TTipoDiasIntrucao::diCorridos ? 1 : 2;
    // The service takes a day count, not a date: due on the 10th with protest on the 15th of the
    // same month gives 5.
    j["numeroDiasProtesto"] = t.DataProtesto().Serial() - t.Vencimento().Serial();
  }
  if (t.DiasDeNegativacao() > 0) {
    j["codigoNegativacao"] = 2;
    j["numeroDiasNegativacao"] = t.DiasDeNegativacao();
  }
  Desconto(j, t);
  Juros(j, t);
  Multa(j, t);
  const TSacado& s = t.Sacado;
  Json p{{"numeroCpfCnpj", wj::Digitos(s.CNPJCPF)},
         {"nome", s.NomeSacado},
         {"endereco", s.Logradouro + " " + s.Numero},
         {"bairro", s.Bairro},
         {"cidade", s.Cidade},
         {"cep", wj::Digitos(s.CEP)},
         {"uf", s.UF}};
  // The e-mail goes as a list of one address and is left out when empty.
  if (!s.Email.empty()) p["email"] = Json::array({s.Email});
  j["pagador"] = p;
  const TSacadoAvalista& a = s.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    // The person type comes from the digit count: 11 digits are FISICA, any other length is
    // JURIDICA.
    const std::string d = wj::Digitos(a.CNPJCPF);
    // The JSON library makes an object of a braced list only when each element is a pair starting
    // with a string; an element of another shape would turn the whole into an array.
    j["beneficiarioFinal"] = {{"nome", a.NomeAvalista}, {"cpfCnpj", d}, {"tipoPessoa", d.size() == 11 ? "FISICA" : "JURIDICA"},
                              {"cep", a.CEP},           {"endereco", a.Logradouro}, {"bairro", a.Bairro},
                              {"cidade", a.Cidade},     {"uf", a.UF}};
  }
  // The first instruction opens the block: without it the other two are not sent. Empty ones after
  // it are skipped.
  if (!t.Instrucao1.empty()) {
    Json m = Json::array();
    for (const std::string* i : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3})
      if (!i->empty()) m.push_back(*i);
    j["mensagensInstrucao"] = {{"tipoInstrucao", 1}, {"mensagens", m}};
  }
  j["gerarPdf"] = false;
  j["codigoCadastrarPIX"] = c.CedenteWS.IndicadorPix ? 1 : 0;
  return EmLista(j);
}

// The contract, modality and own number identify the slip; the occurrence adds just the fields it
// changes. Protest and its suspension add none, as address and verb say it all.
std::string TBoletoW_Bancoob::Alteracao() const {
  TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  Json j;
  j["numeroContrato"] = wj::ParaInteiro(c.CodigoCedente);
  const std::int64_t modalidade = wj::ParaInteiro(c.Modalidade);
  j["modalidade"] = modalidade == 0 ? 1 : modalidade;
  j["nossoNumero"] = NossoNumeroEnviado(*FBoleto, t);
  const auto& lista = FBoleto->ListadeBoletos();
  switch (lista.empty() ? T::toTipoOcorrenciaNenhum : lista.front()->OcorrenciaOriginal.Tipo) {
    case T::toRemessaBaixar:
    case T::toRemessaAlterarSeuNumero: j["seuNumero"] = SeuNumero(*FBoleto, t, true); break;
    case T::toRemessaConcederDesconto:
    case T::toRemessaAlterarDesconto: Desconto(j, t); break;
    case T::toRemessaAlterarVencimento:
      // An unset due date leaves its key out instead of sending a meaningless date; the allowance
      // and species cases below follow the same rule.
      if (Tem(t.Vencimento())) j["dataVencimento"] = DataHoraComFusoLocal(t.Vencimento());
      break;
    case T::toRemessaCobrarJurosMora:
    case T::toRemessaAlterarJurosMora: Juros(j, t); break;
    case T::toRemessaAlterarMulta: Multa(j, t); break;
    case T::toRemessaAlterarValorAbatimento:
      if (t.ValorAbatimento != Currency()) j["valorAbatimento"] = t.ValorAbatimento.ToDouble();
      break;
    case T::toRemessaAlterarEspecieTitulo:
      if (!t.EspecieDoc.empty()) j["especieDocumento"] = t.EspecieDoc;
      break;
    default: break;
  }
  return EmLista(j);
}

// The result tells whether the answer could be read, not whether the bank accepted: a rejected
// request also returns true, with its reasons in ListaRejeicao.
bool TRetornoEnvio_Bancoob::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  // An empty answer has nothing to parse and counts as read.
  if (qv::text::Apara(FRetWS).empty()) return true;
  try {
    const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
    r.JSON = j.dump();
    // The count taken here lets the later test see only the rejections this answer adds, whatever
    // the list held before.
    const std::size_t antes = r.ListaRejeicao().size();
    const Json* resultado = j.is_object() && j.contains("resultado") ? &j.at("resultado") : nullptr;
    if (resultado && resultado->is_array())
      for (const Json& e : *resultado) {
        const Json& status = wj::Objeto(e, "status");
        // The status code is compared as text, and each item with a status other than "200"
        // becomes a rejection.
        if (!status.empty() && wj::Texto(status, "codigo") != "200") wj::Rejeitar(r, status, "codigo", nullptr, "mensagem");
      }
    // The bank's error answers carry "mensagens" at the top; read them where it sends them.
    for (const Json& m : wj::Lista(j, "mensagens")) wj::Rejeitar(r, m, "codigo", nullptr, "mensagem");
    if (resultado && resultado->is_object())
      for (const Json& m : wj::Lista(*resultado, "mensagens")) wj::Rejeitar(r, m, "codigo", nullptr, "mensagem");
    if (r.ListaRejeicao().size() != antes || !resultado) return true;
    const Json* b = nullptr;
    // A registration answers with a list whose first item holds the slip under "boleto"; the
    // detail query answers with the slip itself. Other operations have no slip to copy. The
    // pointer refers into the parsed answer, which must stay alive while it is used.
    if (op == TOperacao::tpInclui && resultado->is_array() && !resultado->empty())
      b = &wj::Objeto(resultado->at(0), "boleto");
    else if (op == TOperacao::tpConsultaDetalhe && resultado->is_object())
      b = resultado;
    if (!b) return true;
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.CodBarras = t.CodBarras = wj::Texto(*b, "codigoBarras");
    d.IDBoleto.LinhaDig = t.LinhaDig = wj::Texto(*b, "linhaDigitavel");
    d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(*b, "nossoNumero");
    t.Contrato = wj::Texto(*b, "numeroContrato");
    t.EMV = t.UrlPix = wj::Texto(*b, "qrCode");
    t.Vencimento = wj::DataIso(wj::Texto(*b, "dataVencimento"));
    t.EspecieDoc = wj::Texto(*b, "especieDocumento");
    t.ValorDocumento = Currency::FromDouble(wj::Numero(*b, "valor"));
    t.NumeroDocumento = wj::Texto(*b, "seuNumero");
    t.SeuNumero = std::string(qv::text::Apara(wj::Texto(*b, "identificacaoBoletoEmpresa")));
    // A registration stops here; penalty, interest, situation and payer are read only for the
    // detail query.
    if (op == TOperacao::tpInclui) {
      d.IDBoleto.URLPDF = wj::Texto(*b, "pdfBoleto");
      t.DataDocumento = wj::DataIso(wj::Texto(*b, "dataEmissao"));
      t.ValorDesconto = Currency::FromDouble(wj::Numero(*b, "valorPrimeiroDesconto"));
      return true;
    }
    r.indicadorContinuidade = false;
    t.DataRegistro = wj::DataIso(wj::Texto(*b, "dataEmissao"));
    switch (wj::Inteiro(*b, "tipoMulta")) {
      case 1:
      case 2:
        t.CodigoMulta = wj::Inteiro(*b, "tipoMulta") == 1 ? TCodigoMulta::cmValorFixo : TCodigoMulta::cmPercentual;
        t.MultaValorFixo = wj::Inteiro(*b, "tipoMulta") == 1;
        t.PercentualMulta = wj::Numero(*b, "valorMulta");
        t.DataMulta = wj::DataIso(wj::Texto(*b, "dataMulta"));
        break;
      case 3:
        t.CodigoMulta = TCodigoMulta::cmIsento;
        t.PercentualMulta = 0;
        break;
      default: break;
    }
    // The figure is copied as it stands, so for type 2 ValorMulta holds the rate and not an amount
    // in money.
    t.ValorMulta = Currency::FromDouble(t.PercentualMulta);
    switch (wj::Inteiro(*b, "tipoJurosMora")) {
      case 1:
      case 2:
        t.CodigoMoraJuros = wj::Inteiro(*b, "tipoJurosMora") == 1 ? TCodigoJuros::cjValorDia : TCodigoJuros::cjTaxaMensal;
        t.ValorMoraJuros = Currency::FromDouble(wj::Numero(*b, "valorJurosMora"));
        t.DataMoraJuros = wj::DataIso(wj::Texto(*b, "dataJurosMora"));
        break;
      case 3:
        t.CodigoMoraJuros = TCodigoJuros::cjIsento;
        t.ValorMoraJuros = Currency::FromDouble(wj::Numero(*b, "valorJurosMora"));
        break;
      default: break;
    }
    const std::string situacao = wj::Texto(*b, "situacaoBoleto");
    t.EstadoTituloCobranca = situacao;
    // Upper case makes the match ignore case: "Baixado" gives "7", as "Cancelado" does. An unknown
    // situation leaves the code empty, with its text still in EstadoTituloCobranca.
    const std::string m = qv::text::Maiusculas(situacao);
    t.CodigoEstadoTituloCobranca = m == "EM ABERTO" ? "1" : m == "BAIXADO" || m == "CANCELADO" ? "7" : m == "LIQUIDADO" ? "6" : "";
    const Json& p = wj::Objeto(*b, "pagador");
    if (!p.empty())
      wj::LerPagador(p, t.Sacado, {"nome", "cidade", "uf", "bairro", "cep", "numero", "endereco", "numeroCpfCnpj"});
    if (situacao == "Liquidado")
      for (const Json& h : wj::Lista(*b, "listaHistorico")) {
        // Only history entries of type 6 give the payment date and amount, the latter taken from
        // the description text. With several such entries the last one read stays.
        if (wj::Inteiro(h, "tipoHistorico") != 6) continue;
        t.DataBaixa = wj::DataIso(wj::Texto(h, "dataHistorico"));
        t.ValorPago = Currency::FromDouble(ValorAposCifrao(wj::Texto(h, "descricaoHistorico")));
      }
    return true;
  } catch (const std::exception&) {
    // Any exception, malformed JSON included, ends here; fields filled before it keep their
    // values.
    return false;
  }
}

}  // namespace qv::boleto
