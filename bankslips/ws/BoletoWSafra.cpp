#include "bankslips/ws/BoletoWSafra.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;

namespace {


bool Tem(Date d) { return d.Serial() > 0; }


}  // namespace

TBoletoW_Safra::TBoletoW_Safra(TBoletoWS& ABoletoWS) : TBoletoWSRESTJson(ABoletoWS) {
  FPIdentificador = std::string("Safra-Correlation-ID: ") + kCorrelacao;
  if (FOAuth)
    FOAuth->SetURL(Endereco(std::string(FOAuth->Ambiente == dfeConversao::taProducao ? kProducao : kHomologacao) +
                            "/gateway/v1/oauth2/token"));
}

std::string TBoletoW_Safra::GerarTokenAutenticacao() {
  FOAuth->Payload = true;
  return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Safra::DefinirParamOAuth() {
  TBoletoWSREST::DefinirParamOAuth();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "client_id=" + CodificarFormulario(c.ClientID) + "&username=" + CodificarFormulario(c.KeyUser) +
                 "&password=" + CodificarFormulario(c.ClientSecret) + "&refresh_token=&grant_type=password";
}

void TBoletoW_Safra::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const bool producao = ws.Ambiente == dfeConversao::taProducao;
  const std::string base = Endereco(std::string(producao ? kProducao : kHomologacao) + "/gateway/cobrancas/v1/boletos");
  if (ws.Operacao == TOperacao::tpInclui) {
    FPURL = base;
  } else if (ws.Operacao == TOperacao::tpConsulta) {
    const TCedente& c = FBoleto->Cedente();
    std::string q = "agencia=" + (producao ? c.Agencia() : std::string()) + "&conta=" + (producao ? c.Conta() : std::string());
    if (FTitulo && !FTitulo->NossoNumero().empty()) q += "&numero=" + FTitulo->NossoNumero();
    if (FTitulo && !FTitulo->SeuNumero.empty()) q += "&numeroCliente=" + CodificarFormulario(FTitulo->SeuNumero);
    FPURL = base + "?" + q;
  } else {
    OperacaoNaoImplementada();
  }
}

void TBoletoW_Safra::GerarDados() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  FPDadosMsg.clear();
  if (op == TOperacao::tpInclui) {
    FMetodoHTTP = TMetodoHTTP::htPOST;
    if (FTitulo) FPDadosMsg = Inclusao();
  } else if (op == TOperacao::tpConsulta) {
    FMetodoHTTP = TMetodoHTTP::htGET;
  } else {
    OperacaoNaoImplementada();
  }
}

std::string TBoletoW_Safra::Inclusao() const {
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  if (!qv::text::TodosDigitos(c.Conta()) || c.Conta().empty())
    throw EBoletoWSException(ClassName() + ": a conta do beneficiário \"" + c.Conta() + "\" não é um número");
  Json d;
  d["numero"] = wj::Digitos(FBoleto->Banco().MontarCampoNossoNumero(t)).substr(0, 15);
  d["numeroCliente"] = wj::Primeiros(t.SeuNumero, 10);
  d["diasDevolucao"] = 90;
  d["especie"] = "01";
  d["dataVencimento"] = wj::TextoIso(t.Vencimento());
  d["valor"] = t.ValorDocumento().ToDouble();
  d["codigoMoeda"] = 9;
  d["quantidadeDiasProtesto"] = t.DiasDeProtesto();
  d["campoLivre"] = "";
  d["fidc"] = 0;
  d["danfe"] = "";
  d["valorAbatimento"] = t.ValorAbatimento.ToDouble();
  if (t.ValorDesconto + t.ValorDesconto2 + t.ValorDesconto3 > Currency()) {
    Json x;
    const std::pair<const char*, std::pair<Date, Currency>> descontos[] = {
        {"", {t.DataDesconto, t.ValorDesconto}}, {"2", {t.DataDesconto2, t.ValorDesconto2}},
        {"3", {t.DataDesconto3, t.ValorDesconto3}}};
    for (const auto& [sufixo, dv] : descontos) {
      if (!Tem(dv.first)) continue;
      x[std::string("data") + sufixo] = wj::TextoIso(dv.first);
      x[std::string("valor") + sufixo] = qv::data::ArredondaAbnt(dv.second).ToDouble();
    }
    x["tipoDesconto"] = 1;
    d["desconto"] = x;
  }
  if (t.PercentualMulta + t.ValorMoraJuros > 0) {
    Json m;
    if (t.PercentualMulta > 0) {
      m["dataMulta"] = wj::TextoIso(t.DataMulta);
      double taxa = t.PercentualMulta;
      if (t.MultaValorFixo && t.ValorDocumento() > Currency())
        taxa = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(Currency::FromDouble(t.PercentualMulta).Raw()) * 100,
                                       t.ValorDocumento().Raw(), 2)
                   .ToDouble();
      m["taxaMulta"] = taxa;
    }
    m["dataJuros"] = wj::TextoIso(t.DataMoraJuros);
    m["taxaJuros"] = t.ValorMoraJuros;
    d["multa"] = m;
  }
  const TSacado& s = t.Sacado;
  const std::string doc = wj::Digitos(s.CNPJCPF);
  d["pagador"] = {{"nome", wj::Primeiros(s.NomeSacado, 40)},
                  {"tipoPessoa", doc.size() == 11 ? "F" : "J"},
                  {"numeroDocumento", doc},
                  {"email", wj::Primeiros(s.Email, 14)},
                  {"endereco",
                   {{"logradouro", wj::Primeiros(s.Logradouro, 40) + ", " + s.Numero + ", " + s.Complemento},
                    {"bairro", wj::Primeiros(s.Bairro, 10)},
                    {"cidade", wj::Primeiros(s.Cidade, 15)},
                    {"uf", s.UF},
                    {"cep", wj::Digitos(s.CEP)}}}};
  d["mensagem"] = {{"posicao", 1}, {"mensagem", ""}};
  Json j;
  j["agencia"] = c.Agencia();
  j["conta"] = std::to_string(wj::ParaInteiro(c.Conta())) + c.ContaDigito;
  j["Documento"] = d;
  return j.dump();
}

namespace {

void Identificacao(TBoletoDadosRet& d, const Json& o) {
  d.IDBoleto.CodBarras = d.TituloRet.CodBarras = wj::Texto(o, "codigoBarras");
  d.IDBoleto.LinhaDig = d.TituloRet.LinhaDig = wj::Texto(o, "linhaDigitavel");
  d.IDBoleto.NossoNum = d.TituloRet.NossoNumero = wj::Texto(o, "nossoNumero");
}

void RejeicaoCodigo(TBoletoRetornoWS& r, const Json& j) {
  if (!wj::Texto(j, "codigo").empty()) wj::Rejeitar(r, j, "codigo", "parametro", "mensagem");
}

}  // namespace

bool TRetornoEnvio_Safra::LerRetorno(TBoletoRetornoWS& r) {
  r.JSONEnvio = FEnvWS;
  r.HTTPResultCode = HTTPResultCode;
  if (qv::text::Apara(FRetWS).empty()) return true;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded() || !j.is_object()) return false;
  r.JSON = j.dump();
  const std::size_t antes = r.ListaRejeicao().size();
  if (HTTPResultCode == 400 || HTTPResultCode == 415) {
    wj::RejeitarViolacoes(r, j);
  } else if (HTTPResultCode == 404) {
    RejeicaoCodigo(r, j);
  }
  if (r.ListaRejeicao().size() == antes && FMotorBoleto.Configuracoes().WebService.Operacao == TOperacao::tpInclui)
    Identificacao(r.DadosRet, j);
  return true;
}

bool TRetornoEnvio_Safra::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  if (qv::text::Apara(FRetWS).empty()) return true;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded() || !j.is_object()) return false;
  primeiro.JSON = j.dump();
  if (HTTPResultCode == 400 || HTTPResultCode == 404) RejeicaoCodigo(primeiro, j);
  if (!primeiro.ListaRejeicao().empty()) return true;
  for (const Json& e : wj::Lista(j, "content")) {
    TBoletoRetornoWS& r = lista.Proximo();
    Identificacao(r.DadosRet, e);
    r.indicadorContinuidade = false;
    TBoletoTituloRet& t = r.DadosRet.TituloRet;
    t.Vencimento = wj::DataIso(wj::Texto(e, "dataVencimento"));
    t.ValorDocumento = Currency::FromDouble(wj::Numero(e, "valorNominal"));
    t.ValorAtual = wj::Numero(e, "valorNominal");
    t.ValorPago = Currency::FromDouble(wj::Numero(e, "valorTotalRecebimento"));
    t.ValorMoraJuros = Currency::FromDouble(wj::Numero(wj::Objeto(e, "mora"), "valor"));
    t.PercentualMulta = wj::Numero(wj::Objeto(e, "multa"), "taxa");
    t.SeuNumero = wj::Texto(e, "seuNumero");
    t.DataRegistro = wj::DataIso(wj::Texto(e, "dataEmissao"));
    t.EstadoTituloCobranca = wj::Texto(e, "situacao");
    t.DataMovimento = t.DataCredito = wj::DataIso(wj::Texto(e, "dataHoraSituacao"));
    wj::LerPagador(wj::Objeto(e, "pagador"), t.Sacado,
                   {"nome", "cidade", "uf", "bairro", "cep", "numero", "logradouro", "cpfCnpj"});
    const std::string& s = t.EstadoTituloCobranca;
    if (s == "CANCELADO" || s == "EXPIRADO" || s == "PAGO") {
      t.ValorPago = t.ValorDocumento;
      t.DataBaixa = t.DataMovimento;
    }
  }
  return true;
}

}  // namespace qv::boleto
