/*
 * Gives the units with layouts of their own the tools to build request texts by hand and to read
 * replies leniently. Requests come from PreencherModelo and the fixed-width helpers; a reply's
 * text can first be cleaned of stray entities, bare ampersands and a second declaration, then read
 * through the node, date and number functions. A missing URL or an incomplete template raises,
 * while an unreadable date or number comes back as zero. No state is kept between calls.
 */
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "platform/data/Currency.h"
#include "platform/data/Variant.h"
#include "platform/text/FormaXml.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace nfse::provider::proprio {

std::string UrlObrigatoria(TNFSeXProvider& Provedor, TMetodo Metodo, int Ambiente) {
  std::string url = Provedor.ObterUrlServico(Metodo);
  if (url.empty())
    throw dfe::EDFeException(
        Ambiente == 2 ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
                      : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
  return url;
}

void ErroMotor(TNFSeWebserviceResponse& Response, const char* Codigo, const std::string& Detalhe) {
  auto& e = Response.Erros.New();
  e.Codigo = Codigo;
  e.Descricao = std::string(DescricaoErroNFSe(Codigo)) + Detalhe;
}

// The whole error list is counted, so the result is also false when the response already held
// errors before the call. With MaxRps at 50, a total of 51 adds X003 and a total of 0 adds X002.
bool LoteNoLimite(TNFSeEmiteResponse& Response, int Total) {
  if (Total < 1) ErroMotor(Response, "X002");
  if (Total > Response.MaxRps)
    ErroMotor(Response, "X003",
              std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(Total));
  return Response.Erros.Count() == 0;
}

std::string TextoFilho(dfe::TXmlNode* no, const char* tag) {
  dfe::TXmlNode* filho = no ? no->Childrens().FindAnyNs(tag) : nullptr;
  return filho ? std::string(qv::text::Apara(filho->Content())) : std::string();
}

dfe::TXmlNode* FilhoExato(dfe::TXmlNode* no, const char* tag) {
  return no ? no->Childrens().Find(tag) : nullptr;
}

dfe::TDateTime DataHoraBr(const std::string& data, std::string hora) {
  if (data.empty() || data.find("0000/") != std::string::npos || data.find("/0000") != std::string::npos) return 0;
  // "10:20:30-03:00" is cut to "10:20:30" before it is joined to the date.
  if (const auto traco = hora.find('-'); traco != std::string::npos) hora.resize(traco);
  try {
    return XmlBase::LerDataHora(hora.empty() ? data : data + " " + hora, "DD/MM/YYYY");
  } catch (const std::exception&) {
    return 0;
  }
}

double NumeroDecimal(std::string_view texto) {
  return qv::data::ParseNumero(texto).value_or(0);
}

qv::data::Currency MoedaDecimal(std::string_view texto) {
  return qv::data::Currency::FromDouble(NumeroDecimal(texto));
}

// Works in one pass from left to right: an inserted value is not scanned again, so a "%" inside a
// password is not taken for a mark. An opening "%" with no closing one stays as plain text.
std::string PreencherModelo(std::string_view modelo, TValores valores) {
  std::string r;
  r.reserve(modelo.size() + 64);
  std::size_t i = 0;
  while (i < modelo.size()) {
    const auto ini = modelo.find('%', i);
    if (ini == std::string_view::npos) break;
    const auto fim = modelo.find('%', ini + 1);
    if (fim == std::string_view::npos) break;
    r.append(modelo.substr(i, ini - i));
    const std::string_view nome = modelo.substr(ini + 1, fim - ini - 1);
    const std::pair<std::string_view, std::string_view>* achado = nullptr;
    for (const auto& par : valores)
      if (par.first == nome) achado = &par;
    if (!achado) throw std::logic_error("Modelo de pedido sem valor para %" + std::string(nome) + "%");
    r += dfeAuxiliar::EscaparXML(achado->second);
    i = fim + 1;
  }
  r.append(modelo.substr(i));
  return r;
}

// The entry for "&amp;" has to come first in the list: after "&lt;" it would double the "&amp;"
// that the "&lt;" step had just put in.
std::string DecodificarLetras(std::string texto) {
  // Each of the markup's references is doubled first, so that decoding gives it back.
  for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
    qv::text::TrocaTodos(texto, e, std::string("&amp;") + (e + 1));
  return unidades::DecodificarEntidades(texto);
}

std::string EscaparEComercialSolto(const std::string& texto) { return qv::text::EscaparEComercialSolto(texto); }

std::string ZerosAEsquerda(const std::string& texto, std::size_t n) {
  return texto.size() >= n ? texto.substr(0, n) : std::string(n - texto.size(), '0') + texto;
}

std::string CompletarADireita(const std::string& texto, std::size_t n, char c) {
  return texto.size() >= n ? texto.substr(0, n) : texto + std::string(n - texto.size(), c);
}

// 1234.56 has the raw value 12345600; divided by 100 it gives 123456 cents, written
// "000000000123456".
std::string Centavos15(qv::data::Currency valor) {
  return ZerosAEsquerda(std::to_string(std::llabs(valor.Arredonda(2).Raw() / 100)), 15);
}

// The points go before the comma turns into one, otherwise the decimal mark would be removed too:
// "1.234,50" becomes "1234,50", then "1234.50".
std::string TotalDoLote(qv::data::Currency valor) {
  std::string s = valor.Arredonda(2).Formata(2);
  qv::text::TrocaTodos(s, ".", "");
  qv::text::TrocaTodos(s, ",", ".");
  if (s.ends_with(".00")) s.resize(s.size() - 3);
  return s;
}

std::string SemPrimeiraDeclaracao(std::string texto) {
  if (const auto i = texto.find("<?"); i != std::string::npos)
    if (const auto f = texto.find("?>", i); f != std::string::npos) texto.erase(i, f + 2 - i);
  return texto;
}

}  // namespace nfse::provider::proprio
