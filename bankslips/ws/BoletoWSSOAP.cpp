#include "bankslips/ws/BoletoWSSOAP.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "engines/core/ssl/DFeSSLHttpClass.h"
#include "platform/text/Texto.h"

#include <utility>

namespace qv::boleto {

namespace {

const std::pair<const char*, const char*> kEntidades[] = {
    {"&lt;", "<"},       {"&gt;", ">"},        {"&quot;", "\""},     {"&#39;", "'"},       {"&#45;", "-"},
    {"&apos;", "'"},     {"&aacute;", "á"},    {"&Aacute;", "Á"},    {"&acirc;", "â"},     {"&Acirc;", "Â"},
    {"&atilde;", "ã"},   {"&Atilde;", "Ã"},    {"&agrave;", "à"},    {"&Agrave;", "À"},    {"&eacute;", "é"},
    {"&Eacute;", "É"},   {"&ecirc;", "ê"},     {"&Ecirc;", "Ê"},     {"&iacute;", "í"},    {"&Iacute;", "Í"},
    {"&oacute;", "ó"},   {"&Oacute;", "Ó"},    {"&otilde;", "õ"},    {"&Otilde;", "Õ"},    {"&ocirc;", "ô"},
    {"&Ocirc;", "Ô"},    {"&uacute;", "ú"},    {"&Uacute;", "Ú"},    {"&uuml;", "ü"},      {"&Uuml;", "Ü"},
    {"&ccedil;", "ç"},   {"&Ccedil;", "Ç"},    {"&amp;", "&"}};

}  // namespace

std::string DecodificarEntidades(const std::string& texto) {
  std::string out;
  out.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    bool trocou = false;
    if (texto[i] == '&') {
      for (const auto& [entidade, letra] : kEntidades) {
        const std::string_view e(entidade);
        if (texto.compare(i, e.size(), e) == 0) {
          out += letra;
          i += e.size();
          trocou = true;
          break;
        }
      }
    }
    if (!trocou) out += texto[i++];
  }
  return out;
}

std::string ConteudoSemCaixa(const std::string& texto, const std::string& tag) {
  const std::string m = qv::text::Maiusculas(texto);
  const std::string t = qv::text::Maiusculas(tag);
  const auto abre = m.find("<" + t);
  if (abre == std::string::npos) return {};
  const auto inicio = m.find('>', abre);
  const auto fim = m.find("</" + t + ">", abre);
  if (inicio == std::string::npos || fim == std::string::npos || fim < inicio) return {};
  return texto.substr(inicio + 1, fim - inicio - 1);
}

TBoletoWSSOAP::TBoletoWSSOAP(TBoletoWS& ABoletoWS) : TBoletoWSClass(ABoletoWS) {
  FTipoRegistro = "xml";
  FPSoapAction = OperacaoToStr(TOperacao::tpInclui);
}

void TBoletoWSSOAP::DefinirEnvelopeSoap() { NaoImplementado("DefinirEnvelopeSoap"); }

void TBoletoWSSOAP::EnvelopeCabecalhoVazio() {
  const std::string& p = FPSoapVersion;
  FPEnvelopeSoap = "<" + p + ":Envelope " + FPSoapEnvelopeAtributtes + "><" + p + ":Header/><" + p + ":Body>" +
                   qv::text::SemDeclaracaoXml(FPDadosMsg) + "</" + p + ":Body></" + p + ":Envelope>";
}
void TBoletoWSSOAP::DefinirURL() { NaoImplementado("DefinirURL"); }
void TBoletoWSSOAP::DefinirServicoEAction() { NaoImplementado("DefinirServicoEAction"); }
void TBoletoWSSOAP::DefinirRootElement() { NaoImplementado("RootElement"); }
void TBoletoWSSOAP::DefinirAuthorization() { NaoImplementado("Authorization"); }
void TBoletoWSSOAP::GerarHeader() { NaoImplementado("GerarHeader"); }
void TBoletoWSSOAP::GerarDados() { NaoImplementado("GerarDados"); }
std::string TBoletoWSSOAP::DefinirSoapEnvelopeAttributes() { NaoImplementado("DefinirServicoEAction"); }

void TBoletoWSSOAP::DefinirContentType() {
  if (FPContentType.empty()) FPContentType = "text/xml; charset=utf-8";
}

void TBoletoWSSOAP::DefinirMimeType() {
  if (FPMimeType.empty()) FPMimeType = "text/xml";
}

std::string TBoletoWSSOAP::CalcularHash(const std::string& AAut) {
  return FBoleto->Configuracoes().WebService.CalcHash(AAut, FSSLDigest, FSSLHashOutput, false);
}

bool TBoletoWSSOAP::Nivel(TNivelLog minimo) const {
  return static_cast<int>(FBoleto->Configuracoes().Arquivos.LogNivel) >= static_cast<int>(minimo);
}

std::string TBoletoWSSOAP::GerarRemessa() {
  if (!fAtributosDefinidos) {
    FPSoapEnvelopeAtributtes = DefinirSoapEnvelopeAttributes();
    fAtributosDefinidos = true;
  }
  FGerador.ListaDeAlertas.clear();
  FGerador.ArquivoFormatoXML.clear();
  DefinirRootElement();
  if (!FPRootElement.empty()) FGerador.wGrupo(FPRootElement);
  GerarHeader();
  GerarDados();
  if (!FPCloseRootElement.empty()) FGerador.wGrupo("/" + FPCloseRootElement);
  FPDadosMsg = FGerador.ArquivoFormatoXML;
  return FPDadosMsg;
}

bool TBoletoWSSOAP::Enviar() {
  TRetornoEnvioClass& r = FBoletoWS.RetornoBanco();
  r.CodRetorno = 0;
  r.Msg.clear();
  FPAuthorization.clear();
  DefinirURL();
  DefinirEnvelopeSoap();
  // Text that is already UTF-8 stays as it is; anything else is taken as Latin-1, so nothing is encoded twice.
  if (!qv::text::Utf8Valido(FPEnvelopeSoap)) FPEnvelopeSoap = qv::text::Latin1ParaUtf8(FPEnvelopeSoap);
  if (Nivel(TNivelLog::logSimples)) FBoletoWS.DoLog("Comando Enviar: " + ClassName());
  if (Nivel(TNivelLog::logParanoico)) FBoletoWS.DoLog("Envelope Enviar: " + FPEnvelopeSoap);
  dfe::TDFeSSL& ssl = FBoleto->Configuracoes().WebService;
  auto registra = [&] {
    r.CodRetorno = ssl.InternalErrorCode();
    r.HTTPResultCode = ssl.HTTPResultCode();
    r.Msg = "HTTP_Code=" + std::to_string(ssl.HTTPResultCode());
    const bool ok = r.HTTPResultCode >= 200 && r.HTTPResultCode <= 202;
    if (Nivel(TNivelLog::logSimples)) {
      FBoletoWS.DoLog("Retorno Envio: " + ClassName());
      FBoletoWS.DoLog("Código do Envio: " + std::to_string(r.HTTPResultCode));
    }
    if (Nivel(TNivelLog::logParanoico)) {
      if (ok)
        FBoletoWS.DoLog("Retorno Envio: " + FRetornoWS);
      else
        FBoletoWS.DoLog("Retorno Envio: " +
                        (r.CodRetorno > 0 ? "\r\nErrorCode=" + std::to_string(r.CodRetorno) : std::string()) +
                        "\r\nResult=" + FRetornoWS);
    }
    return ok;
  };
  try {
    if (FPAuthorization.empty()) {
      FRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, "", true);
    } else {
      dfe::TDFeSSLHttpClass& http = ssl.SSLHttpClass();
      http.Clear();
      http.SoapAction = FPSoapAction;
      // The type goes in the header line below, once: the back-end would add its own from MimeType too.
      http.MimeType.clear();
      http.HeaderReq = {FPAuthorization, "Content-Type: " + FPContentType};
      http.DataReq = FPEnvelopeSoap;
      try {
        ssl.HTTPMethod(MetodoHTTPToStr(TMetodoHTTP::htPOST), FPURL);
      } catch (...) {
        FRetornoWS = http.DataResp;
        throw;
      }
      FRetornoWS = http.DataResp;
    }
  } catch (...) {
    registra();
    throw;
  }
  return registra();
}

void TRetornoEnvioSOAP::RemoverDoTexto(std::initializer_list<std::string_view> textos) {
  std::string& a = FLeitor.Arquivo;
  for (const std::string_view t : textos) qv::text::TrocaTodos(a, t, "");
}

bool TRetornoEnvioSOAP::RetornoEnvio(int AIndex) {
  const std::string corpo = ElementoCorpo();
  if (!corpo.empty()) FRetWS = ConteudoSemCaixa(FRetWS, corpo);
  FLeitor.CarregarTexto(DecodificarEntidades(FRetWS));
  auto& lista = FMotorBoleto.ListadeBoletos();
  if (lista.empty()) return LerListaRetorno();
  return LerRetorno(lista.at(static_cast<std::size_t>(AIndex))->RetornoWeb);
}

}  // namespace qv::boleto
