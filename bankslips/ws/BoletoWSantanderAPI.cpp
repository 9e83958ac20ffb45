#include "bankslips/ws/BoletoWSantanderAPI.h"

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

#include <cstdio>
#include <stdexcept>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;
using TD = TTipoDesconto;

namespace {

bool Tem(Date d) { return d.Serial() > 0; }

std::string Valor(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}
std::string Valor(Currency v) { return Valor(v.ToDouble()); }

const char* Modalidade(TD t) {
  switch (t) {
    case TD::tdNaoConcederDesconto: return "ISENTO";
    case TD::tdValorFixoAteDataInformada: return "VALOR_DATA_FIXA";
    case TD::tdValorAntecipacaoDiaCorrido: return "VALOR_DIA_CORRIDO";
    case TD::tdValorAntecipacaoDiaUtil: return "VALOR_DIA_UTIL";
    default: throw std::runtime_error("Modalidade de desconto não permitida");
  }
}

std::string Hoje() { return wj::TextoIso(Date::Hoje()); }

Json Documento(const std::string& doc) {
  const std::string d = wj::Digitos(doc);
  return Json{{"documentType", d.size() > 11 ? "CNPJ" : "CPF"}, {"documentNumber", d}};
}

}  // namespace

TBoletoW_Santander_API::TBoletoW_Santander_API(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept.clear();
  if (FOAuth)
    FOAuth->SetURL(Endereco(std::string(FOAuth->Ambiente == dfeConversao::taProducao ? kProducao : kHomologacao) +
                            "/auth/oauth/v2/token"));
}

void TBoletoW_Santander_API::DefinirContentType() { FPContentType = "application/json"; }

void TBoletoW_Santander_API::GerarHeader() {
  DefinirContentType();
  FPKeyUser.clear();
  FPHeaders = {"X-Application-Key: " + FBoleto->Cedente().CedenteWS.ClientID, "Accept-Encoding: gzip, deflate, compress"};
}

void TBoletoW_Santander_API::DefinirAuthorization() {
  FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao();
}

std::string TBoletoW_Santander_API::GerarTokenAutenticacao() {
  FOAuth->Payload = true;
  return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Santander_API::DefinirParamOAuth() {
  DefinirCertificado();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "grant_type=client_credentials&client_id=" + c.ClientID + "&client_secret=" + c.ClientSecret;
}

void TBoletoW_Santander_API::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const TCedente& c = FBoleto->Cedente();
  const std::string base =
      Endereco(std::string(ws.Ambiente == dfeConversao::taProducao ? kProducao : kHomologacao) + "/collection_bill_management/v2");
  const std::string nn = FTitulo ? FTitulo->NossoNumero() : std::string();
  switch (ws.Operacao) {
    case TOperacao::tpInclui:
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa: FPURL = base + "/workspaces/" + c.CedenteWS.KeyUser + "/bank_slips"; break;
    case TOperacao::tpConsultaDetalhe:
      if (c.CedenteWS.IndicadorPix)
        FPURL = base + "/bills/" + c.Convenio + "." + nn + "?tipoConsulta=bankslip";
      else if (ws.Filtro.indicadorSituacao == TIndicadorSituacaoBoleto::isbBaixado)
        FPURL = base + "/bills/" + c.Convenio + "." + nn + "?tipoConsulta=settlement";
      else
        FPURL = base + "/bills?beneficiaryCode=" + c.Convenio + "&bankNumber=" + nn;
      break;
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_Santander_API::GerarDados() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  FPDadosMsg.clear();
  if (op == TOperacao::tpConsulta) {
    if (!FTitulo) NaoImplementado("LerListaRetorno");
    OperacaoNaoImplementada();
  }
  if (!FTitulo) return;
  switch (op) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpAltera:
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      FPDadosMsg = Instrucao();
      break;
    case TOperacao::tpBaixa:
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      FPDadosMsg = Json{{"covenantCode", FBoleto->Cedente().Convenio}, {"bankNumber", FTitulo->NossoNumero()},
                        {"operation", "BAIXAR"}}
                       .dump();
      break;
    case TOperacao::tpConsultaDetalhe: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
}

std::string TBoletoW_Santander_API::Inclusao() const {
  TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  // The bank takes interest as a monthly rate and fines as a percentage only: anything else is refused here.
  if (t.CodigoMoraJuros != TCodigoJuros::cjTaxaMensal && t.CodigoMoraJuros != TCodigoJuros::cjIsento)
    throw std::runtime_error("Permitido apenas taxa mensal de juros");
  if (t.PercentualMulta > 0 && t.MultaValorFixo) throw std::runtime_error("Permitido multa apenas como percentual!");
  const TSacado& s = t.Sacado;
  std::string cep = wj::Digitos(s.CEP);
  cep = cep.size() >= 8 ? cep.substr(0, 8) : std::string(8 - cep.size(), '0') + cep;
  Json payer{{"name", wj::Primeiros(s.NomeSacado, 40)}};
  payer.update(Documento(s.CNPJCPF));
  payer["address"] = std::string(qv::text::Apara(wj::Primeiros(s.Logradouro + " " + s.Numero, 40)));
  payer["neighborhood"] = wj::Primeiros(s.Bairro, 30);
  payer["city"] = wj::Primeiros(s.Cidade, 20);
  payer["state"] = s.UF;
  payer["zipCode"] = cep.substr(0, 5) + "-" + cep.substr(5);
  Json j;
  j["nsuCode"] = t.NossoNumero();
  j["environment"] = "PRODUCAO";
  j["nsuDate"] = Hoje();
  j["covenantCode"] = c.Convenio;
  j["bankNumber"] = t.NossoNumero();
  j["clientNumber"] = t.NumeroDocumento;
  j["dueDate"] = wj::TextoIso(t.Vencimento());
  j["issueDate"] = Hoje();
  j["nominalValue"] = Valor(t.ValorDocumento());
  j["payer"] = payer;
  if (!wj::Digitos(s.SacadoAvalista.CNPJCPF).empty()) {
    Json b{{"name", s.SacadoAvalista.NomeAvalista}};
    b.update(Documento(s.SacadoAvalista.CNPJCPF));
    j["beneficiary"] = b;
  }
  const std::string especie = qv::text::Maiusculas(t.EspecieDoc);
  j["documentKind"] = especie == "DM" ? "DUPLICATA_MERCANTIL" : especie == "NP" ? "NOTA_PROMISSORIA"
                      : especie == "NS" ? "DUPLICATA_SERVICO" : especie == "REC" ? "RECIBO" : "OUTROS";
  if (t.ValorDesconto > Currency()) {
    Json d{{"type", Modalidade(t.TipoDesconto)},
           {"discountOne",
            {{"value", Valor(t.ValorDesconto)}, {"limitDate", wj::TextoIso(Tem(t.DataDesconto) ? t.DataDesconto : t.DataDesconto2)}}}};
    if (t.ValorDesconto2 > Currency())
      d["discountTwo"] = {{"value", Valor(t.ValorDesconto2)}, {"limitDate", wj::TextoIso(t.DataDesconto2)}};
    if (t.ValorDesconto3 > Currency())
      d["discountThree"] = {{"value", Valor(t.ValorDesconto3)}, {"limitDate", wj::TextoIso(t.DataDesconto3)}};
    j["discount"] = d;
  }
  if (t.PercentualMulta <= 0) {
    j["finePercentage"] = "0";
    j["fineQuantityDays"] = "0";
  } else {
    j["finePercentage"] = Valor(t.PercentualMulta);
    j["fineQuantityDays"] = Tem(t.DataMulta) ? std::to_string(std::abs(t.DataMulta.Serial() - t.Vencimento().Serial())) : "0";
  }
  j["interestPercentage"] = Valor(t.ValorMoraJuros);
  if (t.ValorAbatimento > Currency()) j["deductionValue"] = Valor(t.ValorAbatimento);
  if (t.DiasDeProtesto() != 0) {
    j["protestType"] = t.TipoDiasProtesto() == TTipoDiasIntrucao::diCorridos ? "DIAS_CORRIDOS" : "DIAS_UTEIS";
    j["protestQuantityDays"] = std::to_string(t.DiasDeProtesto());
  } else {
    j["protestType"] = "SEM_PROTESTO";
  }
  if (Tem(t.DataBaixa) && t.DataBaixa > t.Vencimento())
    j["writeOffQuantityDays"] = std::to_string(t.DataBaixa.Serial() - t.Vencimento().Serial());
  j["paymentType"] = "REGISTRO";
  if (c.PIX.TipoChavePIX != TPIXTipoChave::tchNenhuma) {
    const char* tipo = "EVP";
    switch (c.PIX.TipoChavePIX) {
      case TPIXTipoChave::tchEmail: tipo = "EMAIL"; break;
      case TPIXTipoChave::tchCPF: tipo = "CPF"; break;
      case TPIXTipoChave::tchCNPJ: tipo = "CNPJ"; break;
      case TPIXTipoChave::tchCelular: tipo = "CELULAR"; break;
      default: break;
    }
    j["key"] = {{"type", tipo}, {"dictKey", c.PIX.Chave}};
  }
  if (!t.QrCode().txId.empty()) j["txId"] = t.QrCode().txId;
  if (!t.Mensagem.empty()) j["messages"] = t.Mensagem;
  return j.dump();
}

std::string TBoletoW_Santander_API::Instrucao() const {
  const TTitulo& t = *FTitulo;
  Json j{{"covenantCode", FBoleto->Cedente().Convenio}, {"bankNumber", t.NossoNumero()}};
  auto descontos = [&](bool isento) {
    const TD tipos[] = {t.TipoDesconto, t.TipoDesconto2, t.TipoDesconto3};
    const Currency valores[] = {t.ValorDesconto, t.ValorDesconto2, t.ValorDesconto3};
    const Date datas[] = {t.DataDesconto, t.DataDesconto2, t.DataDesconto3};
    const char* nomes[] = {"discountOne", "discountTwo", "discountThree"};
    std::string modalidade[3], valor[3];
    for (int i = 0; i < 3; ++i) {
      modalidade[i] = isento ? "ISENTO" : Modalidade(tipos[i]);
      valor[i] = isento || tipos[i] == TD::tdNaoConcederDesconto ? "0.00" : Valor(valores[i]);
    }
    for (int i = 0; i < 3; ++i)
      if (Tem(datas[i]))
        j[nomes[i]] = {{"type", modalidade[i]}, {"value", valor[i]}, {"limitDate", wj::TextoIso(datas[i])}};
  };
  switch (t.OcorrenciaOriginal.Tipo) {
    case T::toRemessaConcederAbatimento: j["deductionValue"] = Valor(t.ValorAbatimento); break;
    case T::toRemessaCancelarAbatimento: j["deductionValue"] = "0.00"; break;
    case T::toRemessaConcederDesconto:
    case T::toRemessaAlterarDesconto: descontos(false); break;
    case T::toRemessaNaoConcederDesconto: descontos(true); break;
    case T::toRemessaAlterarVencimento: j["dueDate"] = wj::TextoIso(t.Vencimento()); break;
    case T::toRemessaProtestar: j["operation"] = "PROTESTAR"; break;
    case T::toRemessaSustarProtesto: j["operation"] = "BAIXAR"; break;
    case T::toRemessaCancelarInstrucaoProtesto: j["operation"] = "CANCELAR_PROTESTO"; break;
    case T::toRemessaDispensarJuros: j["interestPercentage"] = "0.00"; break;
    case T::toRemessaAlterarSeuNumero: j["clientNumber"] = t.NumeroDocumento; break;
    case T::toRemessaAlterarNumeroDiasProtesto: j["protestQuatilyDays"] = std::to_string(t.DiasDeProtesto()); break;
    case T::toRemessaAlterarMulta:
      if (t.PercentualMulta > 0) {
        if (t.MultaValorFixo) throw std::runtime_error("Permitido multa apenas como percentual!");
        j["finePercentage"] = Valor(t.PercentualMulta);
        j["FineDate"] = wj::TextoIso(t.DataMulta);
      }
      break;
    case T::toRemessaDispensarMulta: j["finePercentage"] = "0.00"; break;
    default: break;
  }
  return j.dump();
}

bool TBoletoW_Santander_API::Enviar() {
  bool ok = TBoletoWSREST::Enviar();
  TWebService& ws = FBoleto->Configuracoes().WebService;
  std::string juntas = FRetornoWS;
  if (ws.Operacao == TOperacao::tpConsultaDetalhe && FTitulo) {
    TCedenteWS& c = FBoleto->Cedente().CedenteWS;
    const bool pix = c.IndicadorPix;
    // The detail of a Pix slip and of a settled one take more requests: their answers go on in one array.
    auto outra = [&](TIndicadorSituacaoBoleto situacao) {
      c.IndicadorPix = false;
      ws.Filtro.indicadorSituacao = situacao;
      try {
        ok = TBoletoWSREST::Enviar();
      } catch (...) {
        c.IndicadorPix = pix;
        ws.Filtro.indicadorSituacao = TIndicadorSituacaoBoleto::isbNenhum;
        throw;
      }
      c.IndicadorPix = pix;
      juntas += "," + FRetornoWS;
    };
    const std::string primeira = qv::text::Maiusculas(FRetornoWS);
    if (pix) outra(TIndicadorSituacaoBoleto::isbNenhum);
    if (primeira.find("LIQUIDADO") != std::string::npos || primeira.find("BAIXADO") != std::string::npos)
      outra(TIndicadorSituacaoBoleto::isbBaixado);
    ws.Filtro.indicadorSituacao = TIndicadorSituacaoBoleto::isbNenhum;
  }
  FRetornoWS = "[ " + juntas + "  ]";
  return ok;
}

namespace {

const std::pair<int, std::pair<const char*, const char*>> kVazias[] = {
    {401, {"Não autorizado/Autenticado", "Não autorizado/Autenticado"}},
    {403, {"Não Autorizado", "Não Autorizado"}},
    {404, {"Informação não encontrada", "Informação não encontrada"}},
    {406,
     {"O recurso de destino não possui uma representação atual que seria aceitável",
      "O recurso de destino não possui uma representação atual que seria aceitável"}},
    {500, {"Erro de Servidor, Aplicação está fora", "Erro de Servidor, Aplicação está fora"}},
    {501,
     {"Erro de Servidor, Aplicação está fora",
      "O servidor não oferece suporte à funcionalidade necessária para atender à solicitação"}}};

Date Data(const Json& o, const char* chave) { return wj::DataIso(wj::Texto(o, chave)); }
Currency Moeda(const Json& o, const char* chave) { return Currency::FromDouble(wj::Numero(o, chave)); }

}  // namespace

bool TRetornoEnvio_Santander_API::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  if (!j.is_array()) throw EBoletoWSException(ClassName() + ": a resposta não é uma lista JSON");
  r.JSON = j.dump();
  const std::size_t n = j.size();
  const Json vazio = Json::object();
  const Json& a = n > 0 && j[0].is_object() ? j[0] : vazio;
  try {
    if (a.empty()) {
      for (const auto& [status, textos] : kVazias) {
        if (status != HTTPResultCode) continue;
        TBoletoRejeicao& x = r.CriarRejeicaoLista();
        x.Codigo = std::to_string(status);
        x.Mensagem = textos.first;
        x.Ocorrencia = x.Codigo + " - " + textos.second;
      }
      return true;
    }
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    if (HTTPResultCode > 299) {
      const Json& erros = wj::Lista(a, "_errors");
      if (!erros.empty()) {
        r.CodRetorno = wj::Texto(a, "_errorCode");
        r.MsgRetorno = wj::Texto(a, "_message");
        for (const Json& e : erros) {
          TBoletoRejeicao& x = r.CriarRejeicaoLista();
          x.Codigo = wj::Texto(e, "_code");
          x.Campo = wj::Texto(e, "_field");
          x.Mensagem = wj::Texto(e, "_message");
        }
      }
      return true;
    }
    if (op == TOperacao::tpInclui && (HTTPResultCode == 200 || HTTPResultCode == 201)) {
      d.IDBoleto.CodBarras = t.CodBarras = wj::Texto(a, "barcode");
      d.IDBoleto.LinhaDig = t.LinhaDig = wj::Texto(a, "digitableLine");
      d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(a, "bankNumber");
      t.Vencimento = Data(a, "dueDate");
      t.SeuNumero = wj::Texto(a, "clientNumber");
      t.DataProcessamento = Data(a, "entryDate");
      t.DataDocumento = Data(a, "issueDate");
      t.ValorDocumento = Moeda(a, "nominalValue");
      t.EMV = wj::Texto(a, "qrCodePix");
      t.UrlPix = wj::Texto(a, "qrCodeUrl");
      t.TxId = wj::Texto(a, "txId");
      const Json& p = wj::Objeto(a, "payer");
      wj::LerPagador(p, t.Sacado, {"name", "city", "state", "neighborhood", "zipCode", nullptr, "address", "documentNumber"});
      const Json& b = wj::Objeto(a, "beneficiary");
      t.SacadoAvalista.CNPJCPF = wj::Texto(b, "documentNumber");
      t.SacadoAvalista.NomeAvalista = wj::Texto(b, "name");
      return true;
    }
    if (op != TOperacao::tpConsultaDetalhe || HTTPResultCode != 200) return true;
    const bool boleto = a.contains("bankSlipData");
    if (boleto) {
      t.NossoNumero = wj::Texto(a, "bankNumber");
      t.SeuNumero = wj::Texto(a, "clientNumber");
      t.Vencimento = Data(a, "dueDate");
      t.DataDocumento = Data(a, "issueDate");
      t.ValorDocumento = Moeda(a, "nominalValue");
      t.EstadoTituloCobranca = wj::Texto(a, "status");
      const Json& s = wj::Objeto(a, "bankSlipData");
      t.DataProcessamento = Data(s, "processingDate");
      t.DataRegistro = Data(s, "entryDate");
      t.DiasDeProtesto = static_cast<int>(wj::Inteiro(s, "protestQuantityDays"));
      t.QtdeParcelas = static_cast<int>(wj::Inteiro(s, "parcelsQuantity"));
      t.QtdePagamentoParcial = static_cast<int>(wj::Inteiro(s, "paidParcelsQuantity"));
      t.ValorRecebido = Moeda(s, "amountReceived");
      t.ValorMoraJuros = Moeda(s, "interestPercentage");
      t.LinhaDig = wj::Texto(s, "digitableLine");
      t.CodBarras = wj::Texto(s, "barcode");
      wj::LerPagador(wj::Objeto(a, "payerData"), t.Sacado,
                     {"payerName", "payerCounty", "payerStateAbbreviation", "payerNeighborhood", "payerZipCode", nullptr,
                      "payerAddress", "payerDocumentNumber"});
      const Json& qr = wj::Objeto(a, "qrCodeData");
      if (!qr.empty()) t.EMV = wj::Texto(qr, "qrCode");
    }
    const std::size_t iLista = boleto && n > 1 ? 1 : 0;
    const Json& entrada = j[iLista].is_object() ? j[iLista] : vazio;
    const Json& conteudo = wj::Lista(entrada, "_content");
    if (conteudo.empty()) return true;
    const Json& e = conteudo[0];
    if (iLista == 0) {
      t.NossoNumero = wj::Texto(e, "bankNumber");
      t.SeuNumero = wj::Texto(e, "clientNumber");
      if (!Tem(t.Vencimento)) t.Vencimento = Data(e, "dueDate");
      if (!Tem(t.DataDocumento)) t.DataDocumento = Data(e, "issueDate");
      if (t.ValorDocumento == Currency()) t.ValorDocumento = Moeda(e, "nominalValue");
      if (t.EstadoTituloCobranca.empty()) t.EstadoTituloCobranca = wj::Texto(e, "status");
    }
    if (t.CodigoEstadoTituloCobranca.empty()) t.CodigoEstadoTituloCobranca = wj::Texto(e, "statusComplement");
    t.ValorDesconto = Moeda(e, "discountValue");
    t.ValorPago = Moeda(e, "paidValue");
    t.ValorMoraJuros = Moeda(e, "interestValue");
    t.ValorAbatimento = Moeda(e, "deductionValue");
    const std::size_t iBaixa = boleto ? (n > 2 ? 2 : 1) : (n > 1 ? 1 : 0);
    const Json& baixa = iBaixa < n && j[iBaixa].is_object() ? j[iBaixa] : vazio;
    const Json& liquidacao = wj::Lista(baixa, "settlementData");
    if (!liquidacao.empty()) {
      const Json& l = liquidacao[0];
      if (!Tem(t.DataCredito)) t.DataCredito = Data(l, "settlementCreditDate");
      if (!Tem(t.DataMovimento)) t.DataMovimento = Data(l, "settlementDate");
      if (!Tem(t.DataBaixa)) t.DataBaixa = Data(l, "settlementDate");
      if (t.CodigoEstadoTituloCobranca.empty()) t.CodigoEstadoTituloCobranca = wj::Texto(l, "settlementDescription");
      if (t.EstadoTituloCobranca.empty()) t.EstadoTituloCobranca = wj::Texto(l, "status");
    }
    const Json& baixas = wj::Lista(baixa, "writeOffData");
    if (!baixas.empty()) {
      const Json& w = baixas[0];
      if (!Tem(t.DataBaixa)) t.DataBaixa = Data(w, "writeOffDate");
      if (t.ValorPago == Currency()) t.ValorPago = Moeda(w, "writeOffValue");
      if (t.CodigoEstadoTituloCobranca.empty()) t.CodigoEstadoTituloCobranca = wj::Texto(w, "writeOffDescription");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
