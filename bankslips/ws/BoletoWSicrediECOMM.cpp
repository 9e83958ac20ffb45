#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWSicredi.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;

namespace {

std::string Data(Date d, char separador = '/') {
  char b[16];
  std::snprintf(b, sizeof b, "%02d%c%02d%c%04d", d.Dia(), separador, d.Mes(), separador, d.Ano());
  return b;
}

const std::pair<const char*, const char*> kLetras[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},
                                                       {"NS", "E"},  {"RC", "G"}, {"LC", "H"}, {"ND", "I"},
                                                       {"DSI", "J"}, {"OS", "K"}};

std::string Letra(const std::string& especie) {
  for (const auto& [sigla, letra] : kLetras)
    if (especie == sigla) return letra;
  return "A";
}

// The date part (before a "T" or a blank), as year, month and day split by "-" or "/".
Date DataResposta(const std::string& s) {
  const std::string parte = s.substr(0, s.find_first_of("T "));
  int a = 0, m = 0, d = 0;
  char x = 0, y = 0;
  if (std::sscanf(parte.c_str(), "%d%c%d%c%d", &a, &x, &m, &y, &d) != 5 || (x != '-' && x != '/') || x != y) return {};
  if (const auto data = Date::Parse(std::to_string(a) + "-" + (m < 10 ? "0" : "") + std::to_string(m) + "-" +
                                    (d < 10 ? "0" : "") + std::to_string(d)))
    return *data;
  return {};
}

Json Beneficiario(const TCedente& c) {
  return Json{{"agencia", c.Agencia()}, {"posto", c.AgenciaDigito}, {"cedente", c.CodigoCedente}};
}

void RejeicaoCodigo(TBoletoRetornoWS& r, const Json& j, int status) {
  if ((status == 400 || status == 404) && j.is_object() && !wj::Texto(j, "codigo").empty())
    wj::Rejeitar(r, j, "codigo", "parametro", "mensagem");
}

void LerElemento(TBoletoRetornoWS& r, const Json& e, bool lista) {
  TBoletoDadosRet& d = r.DadosRet;
  TBoletoTituloRet& t = d.TituloRet;
  d.IDBoleto.CodBarras.clear();
  d.IDBoleto.LinhaDig.clear();
  d.IDBoleto.NossoNum = wj::Texto(e, "nossoNumero");
  r.indicadorContinuidade = false;
  t.CodBarras = t.LinhaDig = "";
  t.NossoNumero = d.IDBoleto.NossoNum;
  t.Vencimento = DataResposta(wj::Texto(e, "dataVencimento"));
  t.ValorDocumento = Currency::FromDouble(std::round(wj::Numero(e, "valor") * 10000) / 10000);
  t.ValorAtual = wj::Numero(e, "valor");
  if (lista) t.DataRegistro = DataResposta(wj::Texto(e, "dataemissao"));
  t.EstadoTituloCobranca = wj::Texto(e, "situacao");
  if (t.EstadoTituloCobranca == "LIQUIDADO" || t.EstadoTituloCobranca == "BAIXADO POR SOLICITACAO") {
    t.ValorPago = Currency::FromDouble(wj::Numero(e, "valorLiquidado"));
    t.DataCredito = DataResposta(wj::Texto(e, "dataliquidacao"));
  }
}

}  // namespace

TBoletoW_Sicredi_APIECOMM::TBoletoW_Sicredi_APIECOMM(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept = "application/json";
}

void TBoletoW_Sicredi_APIECOMM::DefinirContentType() { FPContentType = "application/json"; }

void TBoletoW_Sicredi_APIECOMM::GerarHeader() {
  FPHeaders.clear();
  DefinirContentType();
  if (FTitulo) FPKeyUser.clear();
}

void TBoletoW_Sicredi_APIECOMM::DefinirAuthorization() { FPAuthorization = "token: " + GerarTokenAutenticacao(); }

std::string TBoletoW_Sicredi_APIECOMM::GerarTokenAutenticacao() {
  DefinirCertificado();
  struct Limpa {
    THTTPSend& h;
    ~Limpa() {
      h.Headers.clear();
      h.ResponseHeaders.clear();
      h.Response.clear();
      h.Document.clear();
    }
  } limpa{FHTTPSend};
  FHTTPSend.Headers = {"token: " + FBoleto->Cedente().CedenteWS.ClientID};
  FHTTPSend.MimeType = FPContentType.empty() ? "application/json" : FPContentType;
  FHTTPSend.Document.clear();
  if (Nivel(TNivelLog::logSimples)) DoLog("Autenticando Token... ");
  FHTTPSend.HTTPMethod("POST", Endereco(std::string(kHost) + kRaiz + "/autenticacao"));
  if (FHTTPSend.SocketError != 0 && FHTTPSend.ResultCode == 0)
    throw EBoletoWSException(ClassName() + "Erro ao gerar token de Autenticação: " + FHTTPSend.ErroTransporte);
  const std::string corpo =
      qv::text::Utf8Valido(FHTTPSend.Response) ? FHTTPSend.Response : qv::text::Latin1ParaUtf8(FHTTPSend.Response);
  const Json j = qv::text::JsonExternoOuDescartado<Json>(corpo);
  // An answer that is no JSON object cannot carry a key: it is refused as the bank's own error would be.
  if (j.is_discarded() || !j.is_object())
    throw EBoletoWSException(ClassName() + "Erro ao gerar token de Autenticação: HTTP_Code=" +
                                 std::to_string(FHTTPSend.ResultCode) + " " + corpo);
  if (!wj::Texto(j, "codigo").empty())
    throw EBoletoWSException(ClassName() + "Erro ao gerar token de Autenticação: Código: -" + wj::Texto(j, "codigo") +
                                 "\r" + wj::Texto(j, "mensagem") + "\r" + "Parametro: " + wj::Texto(j, "parametro"));
  return wj::Texto(j, "chaveTransacao");
}

std::string TBoletoW_Sicredi_APIECOMM::NossoNumero() const {
  return FTitulo ? wj::Digitos(FBoleto->Banco().MontarCampoNossoNumero(*FTitulo)) : std::string();
}

std::string TBoletoW_Sicredi_APIECOMM::FiltroLista() const {
  const TBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
  std::string r;
  auto item = [&r](const std::string& s) { r += (r.empty() ? "" : "&") + s; };
  auto periodo = [&](const char* tipo, const TDataPeriodo& p) {
    item(std::string("tipoData=") + tipo);
    item("dataInicio=" + Data(p.DataInicio));
    item("dataFim=" + Data(p.DataFinal));
  };
  if (f.indicadorSituacao == TIndicadorSituacaoBoleto::isbAberto) {
    if (f.dataVencimento.DataInicio.Serial() > 0) periodo("DATA_VENCIMENTO", f.dataVencimento);
    if (f.dataRegistro.DataInicio.Serial() > 0) periodo("DATA_EMISSAO", f.dataRegistro);
  } else if (f.indicadorSituacao == TIndicadorSituacaoBoleto::isbBaixado) {
    periodo("DATA_LIQUIDACAO", f.dataMovimento);
  }
  return r;
}

void TBoletoW_Sicredi_APIECOMM::DefinirURL() {
  const TCedente& c = FBoleto->Cedente();
  const std::string raiz = Endereco(std::string(kHost) + kRaiz);
  const std::string consulta = raiz + "/consulta?agencia=" + c.Agencia() + "&posto=" + c.AgenciaDigito +
                               "&cedente=" + c.CodigoCedente + "&";
  switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui: FPURL = raiz + "/emissao"; break;
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa: FPURL = raiz + "/comandoInstrucao"; break;
    case TOperacao::tpConsulta: FPURL = consulta + FiltroLista(); break;
    case TOperacao::tpConsultaDetalhe: FPURL = consulta + "nossoNumero=" + NossoNumero(); break;
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_Sicredi_APIECOMM::GerarDados() {
  FPDadosMsg.clear();
  switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Instrucao(FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpBaixa);
      break;
    case TOperacao::tpConsulta:
      if (FBoleto->Cedente().Agencia().empty())
        throw EBoletoWSException(ClassName() + " Obrigatório informar o agenciaBeneficiario. ");
      if (FBoleto->Cedente().Conta().empty())
        throw EBoletoWSException(ClassName() + " Obrigatório informar o contaBeneficiario. ");
      FMetodoHTTP = TMetodoHTTP::htGET;
      break;
    case TOperacao::tpConsultaDetalhe: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
}

std::string TBoletoW_Sicredi_APIECOMM::Inclusao() const {
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  Json j = Beneficiario(c);
  j["especieDocumento"] = Letra(t.EspecieDoc);
  j["dataVencimento"] = Data(t.Vencimento());
  j["valor"] = t.ValorDocumento().ToDouble();
  const std::string instrucoes(qv::text::Apara(t.Instrucao1 + " " + t.Instrucao2 + " " + t.Instrucao3));
  j["mensagem"] = qv::text::Maiusculas(wj::Primeiros(instrucoes, 165));
  j["descontoAntecipado"] = t.ValorAbatimento.ToDouble();
  j["tipoDesconto"] = t.TipoDesconto == TTipoDesconto::tdValorFixoAteDataInformada ? "A" : "B";
  const std::pair<Date, Currency> descontos[] = {
      {t.DataDesconto, t.ValorDesconto}, {t.DataDesconto2, t.ValorDesconto2}, {t.DataDesconto3, t.ValorDesconto3}};
  int n = 0;
  for (const auto& [data, valor] : descontos) {
    ++n;
    if (data.Serial() <= 0) continue;
    j["valorDesconto" + std::to_string(n)] = valor.ToDouble();
    j["dataDesconto" + std::to_string(n)] = Data(data);
  }
  j["tipoJuros"] = t.CodigoMora();
  j["juros"] = t.ValorMoraJuros;
  if (t.PercentualMulta > 0) j["multas"] = t.PercentualMulta;
  const TSacado& s = t.Sacado;
  const std::string doc = wj::Digitos(s.CNPJCPF);
  j["tipoPessoa"] = doc.size() == 11 ? 1 : 2;
  j["cpfCnpj"] = doc;
  j["nome"] = s.NomeSacado;
  j["endereco"] = s.Logradouro + " " + s.Numero;
  j["cep"] = wj::Digitos(s.CEP);
  j["cidade"] = s.Cidade;
  j["uf"] = s.UF;
  j["telefone"] = s.Fone.empty() ? "0" : s.Fone;
  j["email"] = s.Email;
  if (!s.SacadoAvalista.CNPJCPF.empty()) j["codigoSacadorAvalista"] = "000";
  if (t.DiasDeNegativacao() > 0) j["numDiasNegativacaoAuto"] = t.DiasDeNegativacao();
  j["seuNumero"] = t.NossoNumero();
  j["nossoNumero"] = NossoNumero();
  return j.dump();
}

std::string TBoletoW_Sicredi_APIECOMM::Instrucao(bool baixa) const {
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  Json j = Beneficiario(c);
  j["nossoNumero"] = NossoNumero();
  auto comando = [&j](const char* instrucao, const char* complemento) {
    j["instrucaoComando"] = instrucao;
    j["complementoInstrucao"] = complemento ? Json(complemento) : Json(nullptr);
  };
  if (baixa) {
    comando("PEDIDO_BAIXA", nullptr);
    return j.dump();
  }
  switch (t.OcorrenciaOriginal.Tipo) {
    case T::toRemessaConcederAbatimento:
      comando("CONCESSAO_ABATIMENTO", nullptr);
      j["valor1"] = t.ValorAbatimento.ToDouble();
      break;
    case T::toRemessaCancelarAbatimento: comando("CANCELAMENTO_ABATIMENTO_CONCEDIDO", nullptr); break;
    case T::toRemessaConcederDesconto:
    case T::toRemessaAlterarDesconto:
      comando("ALTERACAO_OUTROS_DADOS", "DESCONTO");
      j["valor1"] = t.ValorDesconto.ToDouble();
      break;
    case T::toRemessaAlterarVencimento:
      comando("ALTERACAO_VENCIMENTO", nullptr);
      j["tipoVencimento"] = "DATA_ESPECIFICA";
      j["data1"] = Data(t.Vencimento());
      break;
    case T::toRemessaProtestar: comando("PEDIDO_PROTESTO", nullptr); break;
    case T::toRemessaSustarProtesto: comando("SUSTAR_PROTESTO_MANTER_CARTEIRA", nullptr); break;
    case T::toRemessaCancelarInstrucaoProtesto: comando("SUSTAR_PROTESTO_BAIXAR_TITULO", nullptr); break;
    case T::toRemessaAlterarSeuNumero:
      comando("ALTERACAO_SEU_NUMERO", nullptr);
      j["seuNumero"] = t.SeuNumero;
      break;
    case T::toRemessaCobrarJurosMora:
      comando("ALTERACAO_OUTROS_DADOS", "JUROS_DIA");
      j["valor1"] = t.ValorMoraJuros;
      break;
    case T::toRemessaNaoConcederDesconto:
      comando("ALTERACAO_OUTROS_DADOS", "DATA_LIMITE_CONCESSAO_DESCONTO");
      j["data1"] = Data(t.DataDesconto, '.');
      break;
    case T::toRemessaNegativacaoSemProtesto: j["indicadorNegativar"] = "S"; break;
    default: break;
  }
  return j.dump();
}

bool TRetornoEnvio_Sicredi_APIECOMM::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  bool resultado = true;
  if (wj::LerRespostaVazia(r, FRetWS, HTTPResultCode, {}, resultado)) return resultado;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded()) return false;
  r.JSON = j.dump();
  const std::size_t antes = r.ListaRejeicao().size();
  RejeicaoCodigo(r, j, HTTPResultCode);
  if (r.ListaRejeicao().size() != antes) return true;
  TBoletoDadosRet& d = r.DadosRet;
  if (op == TOperacao::tpInclui) {
    if (!j.is_object()) return false;
    d.IDBoleto.CodBarras = d.TituloRet.CodBarras = wj::Texto(j, "codigoBarra");
    d.IDBoleto.LinhaDig = d.TituloRet.LinhaDig = wj::Texto(j, "linhaDigitavel");
    d.IDBoleto.NossoNum = d.TituloRet.NossoNumero = wj::Texto(j, "nossoNumero");
  } else if (op == TOperacao::tpConsulta || op == TOperacao::tpConsultaDetalhe) {
    if (!j.is_array()) return false;
    if (!j.empty()) LerElemento(r, j.front(), false);
  }
  return true;
}

bool TRetornoEnvio_Sicredi_APIECOMM::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  bool resultado = true;
  if (wj::LerRespostaVazia(primeiro, FRetWS, HTTPResultCode, {}, resultado)) return resultado;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded()) return false;
  primeiro.JSON = j.dump();
  RejeicaoCodigo(primeiro, j, HTTPResultCode);
  if (!primeiro.ListaRejeicao().empty()) return true;
  if (!j.is_array()) return false;
  for (const Json& e : j) LerElemento(lista.Proximo(), e, true);
  return true;
}

}  // namespace qv::boleto
