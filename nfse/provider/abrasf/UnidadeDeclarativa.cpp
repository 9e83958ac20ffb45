/*
 * Turns a unit's descriptor (strings, flags and optional functions) into a working ABRASF v2
 * provider, SOAP or REST client, XML writer and reader. The provider fills its state in
 * DefinirPadroes and asks the descriptor for the form that the schema check and the client share.
 * A request is built, passed to the unit's hook, signed, validated, then wrapped by Chamar in the
 * body, SOAPAction and namespaces of its operation. The reply is filtered into plain XML before a
 * reader sees it. Where the descriptor gives no function of its own, the layout's base class does
 * the work. Retrato writes the resulting configuration as text.
 */
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace nfse::provider::unidades {

// The list macro is expanded with a stringising macro, so the names follow the services of the
// list without being typed twice. The enumerator's value is the index and is not checked, so the
// argument must be one of the list's services and the enumeration must keep the list's order.
std::string_view NomeServicoWS(TServicoWS s) {
  static constexpr std::array kNomes = {
#define QV_NFSE_SERVICO_NOME(Nome) std::string_view(#Nome),
      QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_SERVICO_NOME)
#undef QV_NFSE_SERVICO_NOME
  };
  return kNomes[static_cast<std::size_t>(s)];
}

// These names go into the [Filtro] part of the snapshot, so renaming one changes the snapshot of
// each unit that uses the step. A value outside the enumeration falls through the switch and gives
// an empty name.
std::string_view NomePassoFiltro(TPassoFiltro p) {
  switch (p) {
    case TPassoFiltro::RemoverCDATA: return "RemoverCDATA";
    case TPassoFiltro::RemoverCaracteresDesnecessarios: return "RemoverCaracteresDesnecessarios";
    case TPassoFiltro::DecodificarEntidades: return "DecodificarEntidades";
    case TPassoFiltro::RemoverDeclaracao: return "RemoverDeclaracao";
    case TPassoFiltro::RemoverEspacosEntreTags: return "RemoverEspacosEntreTags";
    case TPassoFiltro::RemoverPrefixosDesnecessarios: return "RemoverPrefixosDesnecessarios";
    case TPassoFiltro::EscaparEComercial: return "EscaparEComercial";
    case TPassoFiltro::Aparar: return "Aparar";
    case TPassoFiltro::RemoverDeclaracoesIguais: return "RemoverDeclaracoesIguais";
  }
  return {};
}

// The HTML character entities an escaped ABRASF document arrives with, decoded in one pass so that an
// "&amp;lt;" becomes "&lt;" and not "<".
std::string DecodificarEntidades(std::string_view s) {
  // At most one entry can match at a position, because the entities differ and each ends in ";",
  // so the order of the table does not affect the result. Entities that are not listed stay in the
  // text as they came.
  static constexpr std::pair<std::string_view, std::string_view> kEntidades[] = {
      {"&amp;", "&"},       {"&lt;", "<"},        {"&gt;", ">"},        {"&quot;", "\""},     {"&#39;", "'"},
      {"&apos;", "'"},      {"&#45;", "-"},       {"&aacute;", "á"},    {"&eacute;", "é"},    {"&iacute;", "í"},
      {"&oacute;", "ó"},    {"&uacute;", "ú"},    {"&acirc;", "â"},     {"&ecirc;", "ê"},     {"&ocirc;", "ô"},
      {"&atilde;", "ã"},    {"&otilde;", "õ"},    {"&ccedil;", "ç"},    {"&agrave;", "à"},    {"&Aacute;", "Á"},
      {"&Eacute;", "É"},    {"&Iacute;", "Í"},    {"&Oacute;", "Ó"},    {"&Uacute;", "Ú"},    {"&Acirc;", "Â"},
      {"&Ecirc;", "Ê"},     {"&Ocirc;", "Ô"},     {"&Atilde;", "Ã"},    {"&Otilde;", "Õ"},    {"&Ccedil;", "Ç"},
      {"&Agrave;", "À"},    {"&uuml;", "ü"},     {"&Uuml;", "Ü"},
  };
  std::string r;
  // Each replacement is shorter in bytes than its entity, so the result never outgrows this
  // reservation.
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    bool trocou = false;
    if (s[i] == '&')
      for (const auto& [de, para] : kEntidades)
        if (s.substr(i, de.size()) == de) {
          r += para;
          // Moving past the whole entity keeps the character just written from being read again as
          // the start of another one. An "&" that begins no listed entity is copied alone and the
          // scan goes on from the next character, so "R&D" comes out unchanged.
          i += de.size();
          trocou = true;
          break;
        }
    if (!trocou) r += s[i++];
  }
  return r;
}

// Replaces the first escaped document inside a reply by its markup. With
// <r>&lt;b&gt;1&lt;/b&gt;</r>, ini is 3, the character before it is ">", and fim is the "<" of
// </r>; the text between is decoded and put back, giving <r><b>1</b></r>. Without an "&lt;", or
// when either parse raises, the input is returned as it came.
std::string DesescaparSeEscapado(const std::string& xml) {
  const std::size_t ini = xml.find("&lt;");
  if (ini == std::string::npos) return xml;
  // An escaped document is a text of its own: the whole reply, or an element's whole text.
  const std::size_t antes = ini == 0 ? std::string::npos : xml.find_last_not_of(" \t\r\n", ini - 1);
  // Text before the escape means that it sits in the middle of a sentence, as in "Erro em
  // &lt;b&gt;", so nothing is replaced. White space alone before it is allowed, and so is an
  // escape at the very start, where antes stays npos.
  if (antes != std::string::npos && xml[antes] != '>') return xml;
  const std::size_t fim = xml.find('<', ini);
  try {
    dfe::TXmlDocument doc;
    // The wrapper element gives the parser a single root, and the parser itself decodes the
    // entities. When no real "<" follows, npos is handed on as the length, which takes the text to
    // its end.
    doc.LoadFromXml("<a>" + xml.substr(ini, fim == std::string::npos ? fim : fim - ini) + "</a>");
    // Inside another document it carries no declaration of its own.
    const std::string documento = qv::text::SemDeclaracaoXml(doc.Root()->Content());
    // A text that merely starts with an escaped "<" (a message quoting a tag) is no document: left alone.
    dfe::TXmlDocument confere;
    confere.LoadFromXml("<a>" + documento + "</a>");
    return xml.substr(0, ini) + documento + (fim == std::string::npos ? std::string() : xml.substr(fim));
  } catch (const std::exception&) {
    return xml;
  }
}

// Takes the text of the first declaration and removes each exact copy of it, the first one
// included. From <?xml version="1.0"?><a><?xml version="1.0"?><b/></a> remains <a><b/></a>, while
// a declaration differing by one character, such as another quote mark, stays. A declaration that
// is not closed leaves the text as it came.
std::string SemDeclaracoesIguais(std::string s) {
  const std::size_t i = s.find("<?");
  if (i == std::string::npos) return s;
  const std::size_t f = s.find("?>", i + 2);
  if (f == std::string::npos) return s;
  const std::string declaracao = s.substr(i, f + 2 - i);
  qv::text::TrocaTodos(s, declaracao, "");
  return s;
}

namespace {


// What a document's root element holds, between its start and end tags (nothing for an empty element).
std::string ConteudoDaRaiz(std::string_view xml) {
  // Skips the prolog ("<?" and "<!") to find the root's start tag, then cuts from its ">" to the
  // last "</" of the text. <E x="1"><A/></E> gives <A/>, and <E/> gives nothing because its start
  // tag ends in "/>".
  std::size_t i = xml.find('<');
  while (i != std::string_view::npos && i + 1 < xml.size() && (xml[i + 1] == '?' || xml[i + 1] == '!'))
    i = xml.find('<', xml.find('>', i));
  if (i == std::string_view::npos) return {};
  const std::size_t abre = xml.find('>', i);
  if (abre == std::string_view::npos || xml[abre - 1] == '/') return {};
  const std::size_t fecha = xml.rfind("</");
  if (fecha == std::string_view::npos || fecha < abre) return {};
  return std::string(xml.substr(abre + 1, fecha - abre - 1));
}

}  // namespace

// ---- Client ----------------------------------------------------------------------------------------------

template <class Sabor>
TClienteDeclarativoEm<Sabor>::TClienteDeclarativoEm(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                    const TDescricaoUnidade& Descricao, const TFormaEnvio& Forma,
                                                    std::string AMimeType)
    : Sabor(AOwner, AMetodo, std::move(AURL), "POST", std::move(AMimeType)), FDescricao(Descricao), FForma(Forma) {}

namespace {
// Environment 1 is production and any other code counts as homologation. A form that leaves the
// value of that environment empty gets the common ABRASF v2 namespace, so a form needs to name
// just what differs from it.
std::string_view DoAmbiente(const TFormaEnvio::TPorAmbiente& v, int Ambiente) {
  const std::string_view r = Ambiente == 1 ? v.Producao : v.Homologacao;
  return r.empty() ? std::string_view(NameSpaceAbrasfV2Ws()) : r;
}
}  // namespace

std::string_view NameSpaceDaForma(const TFormaEnvio& Forma, int Ambiente) { return DoAmbiente(Forma.NameSpace, Ambiente); }
std::string_view BaseAcaoDaForma(const TFormaEnvio& Forma, int Ambiente) { return DoAmbiente(Forma.BaseAcao, Ambiente); }
// The homologation list replaces the ordinary one as a whole, not operation by operation: once a
// form gives it, a service missing from it is not looked up in Operacoes.
std::span<const TOperacaoUnidade> OperacoesDaForma(const TFormaEnvio& Forma, int Ambiente) {
  return Ambiente != 1 && !Forma.OperacoesHomologacao.empty() ? Forma.OperacoesHomologacao : Forma.Operacoes;
}

namespace {
// The namespace and SOAPAction base of a call in the environment, the registry's where the form says so.
struct TDestinoChamada {
  std::string NameSpace, BaseAcao;
};
// Picks the source in a fixed order: the form's own constants when neither registry flag is set,
// then the registry of the environment. With namespace "N" and SoapAction "S", BaseDoRegistro
// gives S for both; AcaoDoRegistroOuNameSpace gives N and "S#", or "N#" when S is empty;
// AcaoNoNameSpace gives N and "N#"; with none of these the base is S as registered. A form that
// needs the registry gets two empty strings when there is no provider.
TDestinoChamada DestinoChamada(const TFormaEnvio& Forma, INFSeXProvider* Provedor, int Ambiente) {
  if (!Forma.DoCadastro && !Forma.BaseDoRegistro)
    return {std::string(NameSpaceDaForma(Forma, Ambiente)), std::string(BaseAcaoDaForma(Forma, Ambiente))};
  if (!Provedor) return {};
  auto& ws = Provedor->ConfigWebServices();
  const auto& conjunto = Ambiente == 1 ? ws.Producao() : ws.Homologacao();
  if (Forma.BaseDoRegistro) return {conjunto.SoapAction(), conjunto.SoapAction()};
  if (Forma.AcaoDoRegistroOuNameSpace)
    return {conjunto.NameSpace(), (conjunto.SoapAction().empty() ? conjunto.NameSpace() : conjunto.SoapAction()) + "#"};
  return {conjunto.NameSpace(), Forma.AcaoNoNameSpace ? conjunto.NameSpace() + "#" : conjunto.SoapAction()};
}
}  // namespace

// The prefix written in the operation table is a placeholder: what stands before the colon is
// replaced by the form's Prefixo. With Prefixo "tns", "x:Cancelar" becomes "tns:Cancelar". The
// colon itself comes from the table, so an element written with one needs a form that sets
// Prefixo; a name without a colon is used as it is.
std::string ElementoDaOperacao(const TFormaEnvio& Forma, const TOperacaoUnidade& Op) {
  const auto doisPontos = Op.Elemento.find(':');
  if (doisPontos == std::string_view::npos) return std::string(Op.Elemento);
  return std::string(Forma.Prefixo) + std::string(Op.Elemento.substr(doisPontos));
}

// Builds what goes inside the SOAP body, one branch for each value of FForma.Forma; ParEscapado
// and ParEmCData have no branch of their own and reach the header and data pair at the end. The
// settings of the pair have no effect on the forms that return before it, so a new flag must be
// handled in each branch that should obey it.
template <class Sabor>
std::string TClienteDeclarativoEm<Sabor>::Corpo(const TOperacaoUnidade& Op, const std::string& ACabecalho,
                                       const std::string& AMSG) const {
  if (!Op.Externo.empty()) {
    // The operation is copied and its Externo cleared so that the recursive call builds the inner
    // element and does not wrap it again. The outer name goes through the same prefix replacement
    // as the inner one.
    TOperacaoUnidade interna = Op;
    interna.Externo = {};
    const std::string externo = ElementoDaOperacao(FForma, {Op.Servico, Op.Externo, {}, {}});
    return "<" + externo + ">" + Corpo(interna, ACabecalho, AMSG) + "</" + externo + ">";
  }
  const std::string elemento = ElementoDaOperacao(FForma, Op);
  if (FForma.Forma == TFormaCorpo::MensagemEscapada) {
    const std::string dados(Op.Dados.empty() ? FForma.ElementoDados : Op.Dados);
    const std::string uri =
        Op.NameSpace.empty() ? NameSpace(FPConfiguracoes.WebServices().AmbienteCodigo()) : std::string(Op.NameSpace);
    // The namespace is declared in one place. NameSpaceNoElemento binds the prefix here and makes
    // DeclaracoesDoEnvelope return nothing; without a prefix the element takes a default
    // namespace; with a prefix and no flag the envelope has already bound it.
    const std::string ns = FForma.NameSpaceNoElemento ? " xmlns:" + std::string(FForma.Prefixo) + "=\"" + uri + "\""
                           : FForma.Prefixo.empty()   ? " xmlns=\"" + uri + "\""
                                                      : "";
    const std::string texto = Op.DadosComoMarcacao ? AMSG : XmlBase::EscaparTags(AMSG);
    // The operation element's own attributes, and what the unit's tail adds after the message.
    const std::string atributos = Op.NoElemento.empty() ? std::string() : " " + std::string(Op.NoElemento);
    // The tail goes in as markup, outside the data element and unescaped, so the unit's function
    // must return well-formed XML.
    const std::string cauda = FDescricao.Cauda ? FDescricao.Cauda(FPDFeOwner) : std::string();
    // A form without a data element carries the message directly in the operation element.
    if (dados.empty()) return "<" + elemento + ns + atributos + ">" + texto + cauda + "</" + elemento + ">";
    // The data element may carry attributes of its own (a type), which its end tag does not repeat.
    return "<" + elemento + ns + atributos + "><" + dados + ">" + texto + "</" + dados.substr(0, dados.find(' ')) +
           ">" + cauda + "</" + elemento + ">";
  }
  // The message is the whole body here: header, operation element and tail are all left out.
  if (FForma.Forma == TFormaCorpo::Direto) return AMSG;
  if (FForma.Forma == TFormaCorpo::RpcCodificado) {
    const std::string abre = "<" + elemento + " soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
    // An operation without a data element sends an empty call, and the message is not used. The
    // soapenv prefix of encodingStyle is not declared here, so the envelope around this body has
    // to bind it.
    if (Op.Dados.empty()) return abre + "</" + elemento + ">";
    const std::string dados(Op.Dados);
    const std::string texto = Op.EmCData ? XmlBase::IncluirCDATA(AMSG) : XmlBase::EscaparTags(AMSG);
    return abre + "<" + dados + ">" + texto + "</" + dados + "></" + elemento + ">";
  }
  if (FForma.Forma == TFormaCorpo::ParReferenciado) {
    // The operation element carries just a reference, and the parameters follow as its sibling.
    // The "#1" of href and the "1" of id must stay equal, since that is what joins them. Op.Dados
    // names this second element, so an operation of this form has to give it.
    const std::string pedido(Op.Dados);
    return "<" + elemento + "><parameters href=\"#1\"/></" + elemento + "><" + pedido + " id=\"1\"><nfseCabecMsg>" +
           XmlBase::EscaparTags(ACabecalho) + "</nfseCabecMsg><nfseDadosMsg>" + XmlBase::EscaparTags(AMSG) +
           "</nfseDadosMsg>" + (FDescricao.Cauda ? FDescricao.Cauda(FPDFeOwner) : std::string()) + "</" + pedido + ">";
  }
  // The operation element takes the place of the message's root: from <Envio><Lote/></Envio> only
  // <Lote/> is sent inside it. Attributes and namespaces declared on that root are dropped with
  // it, which is why NoElemento can declare them again.
  if (FForma.Forma == TFormaCorpo::ConteudoDaRaiz)
    return "<" + elemento + (Op.NoElemento.empty() ? std::string() : " " + std::string(Op.NoElemento)) + ">" +
           ConteudoDaRaiz(AMSG) + "</" + elemento + ">";
  // Message, header and tail are all inserted as markup, so they must already be well formed and
  // carry no XML declaration, which is not allowed inside an element.
  if (FForma.Forma == TFormaCorpo::Marcacao)
    return "<" + elemento +
           (FForma.NameSpacePadraoNoElemento
                ? " xmlns=\"" + NameSpace(FPConfiguracoes.WebServices().AmbienteCodigo()) + "\""
                : std::string()) +
           ">" + (FForma.CabecalhoNaMarcacao ? ACabecalho : std::string()) + AMSG +
           (FDescricao.Cauda ? FDescricao.Cauda(FPDFeOwner) : std::string()) + "</" +
           elemento + ">";
  if (FForma.Forma == TFormaCorpo::XmlEmCData) {
    // The data element's name comes from the operation, else from the form, else it is "xml".
    const std::string dados(!Op.Dados.empty()              ? Op.Dados
                            : FForma.ElementoDados.empty() ? std::string_view("xml")
                                                           : FForma.ElementoDados);
    return "<" + elemento + "><" + dados + ">" + XmlBase::IncluirCDATA(AMSG) + "</" + dados + "></" + elemento + ">";
  }
  // PrefixoPar is stored with its colon and is simply put before both names: "p:" gives
  // <p:nfseCabecMsg> and <p:nfseDadosMsg>. The data name is taken from the operation first, then
  // from the form, then from the default, while the header name has no choice per operation.
  const std::string cab = std::string(FForma.PrefixoPar) +
                          std::string(FForma.CabecalhoDoPar.empty() ? "nfseCabecMsg" : FForma.CabecalhoDoPar),
                    dados = std::string(FForma.PrefixoPar) +
                            std::string(!Op.Dados.empty()          ? Op.Dados
                                        : FForma.DadosDoPar.empty() ? std::string_view("nfseDadosMsg")
                                                                    : FForma.DadosDoPar);
  const std::string ns =
      FForma.NameSpaceNoElemento
          ? " xmlns:" + std::string(FForma.Prefixo) + "=\"" + NameSpace(FPConfiguracoes.WebServices().AmbienteCodigo()) + "\""
      : FForma.NameSpacePadraoNoElemento
          ? " xmlns=\"" + NameSpace(FPConfiguracoes.WebServices().AmbienteCodigo()) + "\""
          : std::string();
  // The pair in CDATA, asked either as the body's form, beside another form's settings or by the operation.
  const bool emCData = FForma.ParEmCData || FForma.Forma == TFormaCorpo::ParEmCData || Op.EmCData;
  const auto marcacao = [](std::string_view s) { return std::string(s); };
  // One function is chosen for header and message alike, so the two parts are never encoded
  // differently; markup wins over CDATA and CDATA over escaping. The "+" turns the lambda into a
  // function pointer, which gives the branches of the conditional a common type.
  const auto texto = FForma.ParComoMarcacao ? +marcacao
                     : emCData              ? &XmlBase::IncluirCDATA
                                            : &XmlBase::EscaparTags;
  // Leaving out the header drops its element as well, not just its text. The form can ask this for
  // all its operations, or an operation for itself alone.
  const std::string cabecalho =
      FForma.SemCabecalho || Op.SemCabecalho ? std::string() : "<" + cab + ">" + texto(ACabecalho) + "</" + cab + ">";
  const std::string par = cabecalho + "<" + dados + ">" + texto(AMSG) + "</" + dados + ">";
  const std::string envolto = FForma.ElementoDoPar.empty()
                                  ? par
                                  : "<" + std::string(FForma.ElementoDoPar) + ">" + par + "</" +
                                        std::string(FForma.ElementoDoPar) + ">";
  return "<" + elemento + ns + ">" + envolto + "</" + elemento + ">";
}

// Lists the elements to open in the reply, outermost first. TagRetorno "outputXML" and Resposta
// "R" give outputXML, R. Without a TagRetorno, Acao "Gerar" gives GerarResult, R, or I, R when the
// operation names the intermediate I.
template <class Sabor>
std::vector<std::string> TClienteDeclarativoEm<Sabor>::Tags(const TOperacaoUnidade& Op) const {
  // A form without a first tag nests each answer in an element of its operation's own: the intermediate
  // one where the operation names it, else the operation's name followed by "Result".
  std::vector<std::string> t;
  if (FForma.SemTags || Op.SemTags) return {};
  // Here neither the return tag nor the "Result" name is used: the path starts at the intermediate
  // element, if there is one, or at the answer itself.
  if (FForma.SoResposta) {
    if (!Op.Intermediaria.empty()) t.emplace_back(Op.Intermediaria);
    t.emplace_back(Op.Resposta);
    return t;
  }
  // The unit's function is asked before the form's constant, because the tag it returns may depend
  // on the component's settings.
  if (FDescricao.TagRetorno) t.push_back(FDescricao.TagRetorno(FPDFeOwner));
  else if (!FForma.TagRetorno.empty()) t.emplace_back(FForma.TagRetorno);
  else if (Op.Intermediaria.empty()) t.push_back(std::string(Op.Acao) + "Result");
  if (!Op.Intermediaria.empty()) t.emplace_back(Op.Intermediaria);
  t.emplace_back(Op.Resposta);
  return t;
}

template <class Sabor>
std::string TClienteDeclarativoEm<Sabor>::NameSpace(int Ambiente) const {
  // The namespace is made from the address of the service, and one trailing "/" is removed first:
  // base "host/" with the form's "/ws" gives "host/ws", not "host//ws". This choice comes before
  // the unit's own function, which in turn comes before the form and the registry.
  if (FForma.NameSpaceNoEndereco) {
    std::string base = this->GetBaseURL();
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(Ambiente == 1 ? FForma.NameSpace.Producao : FForma.NameSpace.Homologacao);
  }
  if (FDescricao.NameSpaceDaChamada) return FDescricao.NameSpaceDaChamada(FPDFeOwner, Ambiente);
  const auto& p = FPDFeOwner.Provider();
  return DestinoChamada(FForma, p ? &*p : nullptr, Ambiente).NameSpace;
}

template <class Sabor>
std::string TClienteDeclarativoEm<Sabor>::BaseAcao(int Ambiente) const {
  // The order matters: a unit with its own namespace function must have its action built on that
  // same namespace, either with "#" or with AcaoAposNameSpace. Going straight to DestinoChamada
  // would take the namespace of the form or the registry instead, and action and body would
  // disagree.
  if (FDescricao.BaseAcaoDaChamada) return FDescricao.BaseAcaoDaChamada(FPDFeOwner, Ambiente);
  if (FDescricao.NameSpaceDaChamada && FForma.AcaoNoNameSpace) return NameSpace(Ambiente) + "#";
  if (FDescricao.NameSpaceDaChamada && !FForma.AcaoAposNameSpace.empty())
    return NameSpace(Ambiente) + std::string(FForma.AcaoAposNameSpace);
  const auto& p = FPDFeOwner.Provider();
  return DestinoChamada(FForma, p ? &*p : nullptr, Ambiente).BaseAcao;
}

template <class Sabor>
std::vector<std::string> TClienteDeclarativoEm<Sabor>::DeclaracoesDoEnvelope(int Ambiente) const {
  // An empty list is right here because Corpo writes the declaration on the operation element.
  if (FForma.NameSpaceNoElemento) return {};
  if (!FForma.Prefixo.empty()) {
    std::vector<std::string> d{"xmlns:" + std::string(FForma.Prefixo) + "=\"" + NameSpace(Ambiente) + "\""};
    const std::string_view par = Ambiente == 1 ? FForma.NameSpacePar.Producao : FForma.NameSpacePar.Homologacao;
    // The colon that PrefixoPar carries for the body is cut off for the declaration: "p:" is
    // declared as xmlns:p. The second namespace is declared only beside the first one, so a form
    // without Prefixo does not reach this point.
    if (!par.empty() && !FForma.PrefixoPar.empty())
      d.push_back("xmlns:" + std::string(FForma.PrefixoPar.substr(0, FForma.PrefixoPar.size() - 1)) + "=\"" +
                  std::string(par) + "\"");
    return d;
  }
  if (FForma.NameSpacePadraoNoEnvelope) return {"xmlns=\"" + NameSpace(Ambiente) + "\""};
  return {};
}

// Finds the operation of the service in the list of the environment and sends it; this is where
// action, body, SOAP header, reply path and declarations come together. The first match is used,
// so a second entry for the same service would never be reached.
template <class Sabor>
std::string TClienteDeclarativoEm<Sabor>::Chamar(TServicoWS Servico, const std::string& ACabecalho, const std::string& AMSG) {
  const int ambiente = FPConfiguracoes.WebServices().AmbienteCodigo();
  for (const auto& op : OperacoesDaForma(FForma, ambiente)) {
    if (op.Servico != Servico) continue;
    FPMsgOrig = AMSG;
    // The action is base, operation and environment suffix joined with no separator, so a "#" or
    // "/" must already be in one of them: "N#" with "Gerar" gives "N#Gerar". An operation without
    // Acao sends an empty action, without base or suffix.
    const std::string acao =
        op.Acao.empty() ? std::string()
                        : (FForma.AcaoSemBase ? std::string() : BaseAcao(ambiente)) + std::string(op.Acao) +
                              std::string(ambiente == 1 ? FForma.SufixoAcao.Producao : FForma.SufixoAcao.Homologacao);
    std::vector<std::string> declaracoes;
    if (op.NoEnvelope.empty()) declaracoes = DeclaracoesDoEnvelope(ambiente);
    else
      for (std::string_view resto = op.NoEnvelope; !resto.empty();) {
        const auto b = resto.find(' ');
        declaracoes.emplace_back(resto.substr(0, b));
        resto = b == std::string_view::npos ? std::string_view() : resto.substr(b + 1);
      }
    return this->ExecutarComCabecalhoSoap(acao, Corpo(op, ACabecalho, AMSG),
                                    FDescricao.CabecalhoSoap ? FDescricao.CabecalhoSoap(FPDFeOwner) : std::string(),
                                    Tags(op), declaracoes);
  }
  // A provider of this unit normally stops earlier, with X001 from ValidarXmlContraSchema; the
  // exception remains for a client that is called directly.
  throw EServicoNaoImplementado();
}

#define QV_NFSE_SERVICO_DEF(Nome)                                                                 \
  template <class Sabor>                                                                           \
  std::string TClienteDeclarativoEm<Sabor>::Nome(const std::string& ACabecalho, const std::string& AMSG) { \
    return Chamar(TServicoWS::Nome, ACabecalho, AMSG);                                           \
  }
// One method per service of the list, each passing its own enumerator to Chamar. A service added
// to the list gets its method here, but it works only for units whose operation table contains it.
QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_SERVICO_DEF)
#undef QV_NFSE_SERVICO_DEF

std::string MensagemDaPaginaHtml(std::string_view Pagina) {
  // Makes a rejection in the usual message-list shape out of an error page, so the ordinary
  // collection of messages can read it. The text is taken from the error div up to the next
  // </div>, or from the whole page when there is no such div.
  constexpr std::string_view kDiv = "<div class=\"error\">";
  std::string_view texto = Pagina;
  if (const auto i = Pagina.find(kDiv); i != std::string_view::npos) {
    texto = Pagina.substr(i + kDiv.size());
    texto = texto.substr(0, texto.find("</div>"));
  }
  // The page's own markup inside the text goes; its entities are decoded and the text escaped again, so
  // that an "&" or "<" of the message cannot break the list it goes in.
  std::string semMarcas;
  // Tags are removed before the entities are decoded; the other way round, a "&lt;" in the message
  // would become a "<" and take the text after it away. From "Falha <b>X</b> &lt; 5" remains
  // "Falha X &lt; 5". A ">" outside a tag is kept.
  bool dentro = false;
  for (char ch : texto) {
    if (ch == '<') dentro = true;
    else if (ch == '>' && dentro) dentro = false;
    else if (!dentro) semMarcas += ch;
  }
  const std::string mensagem = qv::text::EscapaHtml(
      qv::text::Apara(XmlBase::RemoverCaracteresDesnecessarios(DecodificarEntidades(semMarcas))));
  return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" + mensagem +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
}

// The unit's function runs after the base and receives the same list, so it can add to the headers
// already there or change them.
template <class Sabor>
void TClienteDeclarativoEm<Sabor>::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  Sabor::IncluirCabecalhoAutorizacao(Header);
  if (FDescricao.CabecalhosHttp) FDescricao.CabecalhosHttp(FPDFeOwner, Header);
}

// With SemFalhaSoapHttp the base's exception is not raised, for units whose answer is wanted even
// when the HTTP status reports a failure.
template <class Sabor>
void TClienteDeclarativoEm<Sabor>::LevantarExcecaoHttp() {
  if (!FDescricao.SemFalhaSoapHttp) Sabor::LevantarExcecaoHttp();
}

// Turns the raw reply into the XML the readers expect. The two checks for replies that are no XML
// come first and return at once, because the base treatment and the filters are meant for a
// document.
template <class Sabor>
std::string TClienteDeclarativoEm<Sabor>::TratarXmlRetornado(const std::string& aXML) {
  // Lacking either "<" or ">" is enough to count as plain text, so "Valor < 10" becomes a message
  // too. An empty reply also passes this test and gives a message with no text.
  if (FDescricao.TextoComoMensagem &&
      (aXML.find('<') == std::string::npos || aXML.find('>') == std::string::npos))
    // Decoded first and escaped again, so a bare "&" of the text does not break the message.
    return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" +
           dfeAuxiliar::EscaparXML(DecodificarEntidades(aXML)) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
  if (FDescricao.PaginaHtmlComoMensagem && aXML.find("<!DOCTYPE html>") != std::string::npos)
    return MensagemDaPaginaHtml(aXML);
  std::string r = Sabor::TratarXmlRetornado(aXML);
  // The steps run in the descriptor's order, each on the result of the one before, and that order
  // is part of the unit's behaviour. DeISS decodes entities and then removes the declaration: an
  // escaped "&lt;?xml ...?&gt;" is seen as a declaration only after the decoding.
  for (TPassoFiltro p : FDescricao.Filtro) switch (p) {
      case TPassoFiltro::RemoverCDATA: r = XmlBase::RemoverCDATA(r); break;
      case TPassoFiltro::RemoverCaracteresDesnecessarios: r = XmlBase::RemoverCaracteresDesnecessarios(r); break;
      case TPassoFiltro::DecodificarEntidades: r = DecodificarEntidades(r); break;
      case TPassoFiltro::RemoverDeclaracao: r = qv::text::SemDeclaracaoXml(r); break;
      case TPassoFiltro::RemoverEspacosEntreTags: r = XmlBase::RemoverEspacosEntreTags(r); break;
      case TPassoFiltro::RemoverPrefixosDesnecessarios: r = XmlBase::RemoverPrefixosDesnecessarios(r); break;
      case TPassoFiltro::RemoverDeclaracoesIguais: r = SemDeclaracoesIguais(r); break;
      // Escapes each "&", including one that already begins an entity: "&lt;" becomes "&amp;lt;".
      // Where the unit places this step among the others therefore decides what the reader gets.
      case TPassoFiltro::EscaparEComercial: qv::text::TrocaTodos(r, "&", "&amp;"); break;
      case TPassoFiltro::Aparar: r = std::string(qv::text::Apara(r)); break;
    }
  if (FDescricao.FiltroProprio) r = FDescricao.FiltroProprio(std::move(r));
  return r;
}

// The member definitions are in this source file and not in the header, so other sources can link
// only the flavours instantiated here. A new base needs its own line.
template class TClienteDeclarativoEm<TNFSeXWebserviceSoap11>;
template class TClienteDeclarativoEm<TNFSeXWebserviceSoap12>;
template class TClienteDeclarativoEm<TNFSeXWebserviceRest2>;

// ---- Writer --------------------------------------------------------------------------------------------

namespace {

// The layout's writer with the identifiers a unit gives of its own.
class TEscritorDeclarativo : public TNFSeW_ABRASFv2 {
 public:
  // The descriptor is kept by reference and must outlive the writer, which holds for descriptors
  // that are constants at namespace scope, such as kDeISS203.
  TEscritorDeclarativo(INFSeXProvider& AOwner, TNFSe& ANFSe, const TDescricaoUnidade& Descricao)
      : TNFSeW_ABRASFv2(AOwner, ANFSe), FDescricao(Descricao) {}

 protected:
  void MontarIdRps() override {
    if (FDescricao.IdRps) NFSe.InfID.ID = FDescricao.IdRps(FpAOwner, NFSe);
    else TNFSeW_ABRASFv2::MontarIdRps();
  }
  void MontarIdDeclaracao() override {
    if (FDescricao.IdDeclaracao) NFSe.InfID.ID = FDescricao.IdDeclaracao(FpAOwner, NFSe);
    else TNFSeW_ABRASFv2::MontarIdDeclaracao();
  }
  // One Quarto per room, all written; past the system's 999 an alert says so.
  No GerarGrupoQuartos() override {
    // Without the unit's flag, or with no rooms in the note, the layout's own method decides what
    // to write.
    if (!FDescricao.Quartos || NFSe.Quartos.Count() == 0) return TNFSeW_ABRASFv2::GerarGrupoQuartos();
    using enum XmlBase::TTipoCampo;
    constexpr int kMaximo = 999;
    auto no = CriarElemento("Quartos");
    // AdicionarCampo and Valor may give no node for a field that is not to be written, so only
    // real nodes are appended.
    const auto campo = [](dfe::TXmlNode& pai, No filho) {
      if (filho) pai.AppendChild(std::move(filho));
    };
    for (int i = 0; i < NFSe.Quartos.Count(); ++i) {
      const auto& q = NFSe.Quartos[i];
      auto quarto = CriarElemento("Quarto");
      campo(*quarto, AdicionarCampo(tcInt, "#54", "CodigoInternoQuarto", 1, 9, 1, dfe::Variant(q.CodigoInternoQuarto)));
      campo(*quarto, AdicionarCampo(tcInt, "#54", "QtdHospedes", 1, 9, 1, dfe::Variant(q.QtdHospedes)));
      campo(*quarto, AdicionarCampo(tcDat, "#54", "CheckIn", 10, 10, 1, dfe::Data(q.CheckIn)));
      campo(*quarto, AdicionarCampo(tcInt, "#54", "QtdDiaria", 1, 9, 1, dfe::Variant(q.QtdDiarias)));
      campo(*quarto, Valor("#54", "ValorDiaria", 1, q.ValorDiaria));
      no->AppendChild(std::move(quarto));
    }
    // The alert is added after the loop and cuts nothing: with 1000 rooms, 1000 Quarto elements
    // are written and the alert is recorded.
    if (NFSe.Quartos.Count() > kMaximo)
      AdicionarAlerta("#54", "Quarto", "", "Número de ocorrências maior que o máximo permitido - Máximo " +
                                               std::to_string(kMaximo));
    return no;
  }

 private:
  const TDescricaoUnidade& FDescricao;
};

// The layout's reader with the note's dates read as the unit's answers give them, or else in the layout's
// form: the same note comes back from the batch, whose reply is read in the layout's form, and from the
// queries, read in the unit's.
class TLeitorDeclarativo : public TNFSeR_ABRASFv2 {
 public:
  TLeitorDeclarativo(INFSeXProvider& AOwner, TNFSe& ANFSe, XmlBase::TTipoCampo Formato)
      : TNFSeR_ABRASFv2(AOwner, ANFSe), FFormato(Formato) {}

 protected:
  dfe::TDateTime LerDataHoraCancelamento(No* n) override { return Ler(n, "DataHora"); }
  dfe::TDateTime LerDataHoraConfirmacao(No* n) override { return Ler(n, "DataHora"); }
  dfe::TDateTime LerDataEmissao(No* n) override { return Ler(n, "DataEmissao"); }
  dfe::TDateTime LerDataEmissaoRps(No* n) override { return Ler(n, "DataEmissao"); }
  // The accrual month falls back to a plain date, unlike the other fields, whose layout form is a
  // date with time.
  dfe::TDateTime LerCompetencia(No* n) override {
    return Ler(n, "Competencia", XmlBase::TTipoCampo::tcDat);
  }

 private:
  // Tries the unit's format and goes on to the layout's only when the conversion raises
  // EConversao. A second failure is not caught here and reaches the caller, as does any other
  // exception of the first attempt.
  dfe::TDateTime Ler(No* n, const char* nome,
                     XmlBase::TTipoCampo DoLayout = XmlBase::TTipoCampo::tcDatHor) {
    No* no = abrasf::Filho(n, nome);
    try {
      return dfe::ParaDataHora(ObterConteudo(no, FFormato));
    } catch (const dfe::EConversao&) {
      return dfe::ParaDataHora(ObterConteudo(no, DoLayout));
    }
  }
  XmlBase::TTipoCampo FFormato;
};

}  // namespace

// ---- Provider --------------------------------------------------------------------------------------------

TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2(dfe::TMotorDFe* AOwner, const TDescricaoUnidade& Descricao)
    : TNFSeProviderABRASFv2(AOwner), FDescricao(Descricao) {}

// The order counts. The base's defaults come first so that the unit can change them, and the state
// is cleared so that nothing set for an earlier configuration remains. The three date formats come
// last, so a value that Padroes gave them would be overwritten by the descriptor's.
void TProvedorDeclarativoAbrasfV2::DefinirPadroes() {
  TNFSeProviderABRASFv2::DefinirPadroes();
  FEstado = {};
  FDescricao.Padroes(*this, FEstado);
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = FDescricao.FormatoDatasResposta;
}

int TProvedorDeclarativoAbrasfV2::Ambiente() { return Configuracoes().WebServices().AmbienteCodigo(); }

// CodigoEhAlerta and CodigoEhErro form a pair and must test the same condition: the unit's alert
// code is an alert and not an error, whatever its message. An error would make Sucesso false in
// the readers that derive it from Erros. With an empty CodigoAlerta both leave the decision to the
// base.
bool TProvedorDeclarativoAbrasfV2::CodigoEhAlerta(const std::string& Codigo, const std::string& Mensagem) {
  if (!FDescricao.CodigoAlerta.empty() && Codigo == FDescricao.CodigoAlerta) return true;
  return TNFSeProviderABRASFv2::CodigoEhAlerta(Codigo, Mensagem);
}

bool TProvedorDeclarativoAbrasfV2::CodigoEhErro(const std::string& Codigo, const std::string& Mensagem) {
  if (!FDescricao.CodigoAlerta.empty() && Codigo == FDescricao.CodigoAlerta) return false;
  return TNFSeProviderABRASFv2::CodigoEhErro(Codigo, Mensagem);
}

// The unit's own collector is not given the two tag names, so it has to know the elements of its
// replies by itself.
void TProvedorDeclarativoAbrasfV2::ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                    const std::string& AListTag, const std::string& AMessageTag) {
  if (FDescricao.ColetarMensagens) return FDescricao.ColetarMensagens(Raiz, Response);
  TNFSeProviderABRASFv2::ColetarMensagens(Raiz, Response, AListTag, AMessageTag);
}

std::string TProvedorDeclarativoAbrasfV2::GerarIdCancelamento(const std::string& CNPJ, const std::string& IM,
                                                              const std::string& NumeroNFSe) {
  if (FDescricao.IdCancelamento) return FDescricao.IdCancelamento(*this, NumeroNFSe);
  return TNFSeProviderABRASFv2::GerarIdCancelamento(CNPJ, IM, NumeroNFSe);
}

std::string TProvedorDeclarativoAbrasfV2::GerarIdAssinatura(const std::string& aXml, const std::string& DocElemento,
                                                            const std::string& IdAttr) {
  if (FDescricao.IdAssinatura) return FDescricao.IdAssinatura(*this, aXml, DocElemento, IdAttr);
  return TNFSeProviderABRASFv2::GerarIdAssinatura(aXml, DocElemento, IdAttr);
}

namespace {
// The client method a service of the pipeline calls; none for the methods that never reach a client.
std::optional<TServicoWS> ServicoDoMetodo(TMetodo m) {
  using enum TServicoWS;
  // The names do not always correspond: tmGerar calls GerarNFSe, tmCancelarNFSe calls Cancelar and
  // tmTeste calls TesteEnvio. There is no default, so a compiler that warns about unhandled
  // enumerators can point out a new method.
  switch (m) {
    case tmRecepcionar: return Recepcionar;
    case tmConsultarSituacao: return ConsultarSituacao;
    case tmConsultarLote: return ConsultarLote;
    case tmConsultarNFSePorRps: return ConsultarNFSePorRps;
    case tmConsultarNFSe: return ConsultarNFSe;
    case tmConsultarNFSePorFaixa: return ConsultarNFSePorFaixa;
    case tmConsultarNFSeServicoPrestado: return ConsultarNFSeServicoPrestado;
    case tmConsultarNFSeServicoTomado: return ConsultarNFSeServicoTomado;
    case tmCancelarNFSe: return Cancelar;
    case tmGerar: return GerarNFSe;
    case tmRecepcionarSincrono: return RecepcionarSincrono;
    case tmSubstituirNFSe: return SubstituirNFSe;
    case tmAbrirSessao: return AbrirSessao;
    case tmFecharSessao: return FecharSessao;
    case tmTeste: return TesteEnvio;
    case tmGerarToken: return GerarToken;
    case tmEnviarEvento: return EnviarEvento;
    case tmConsultarEvento: return ConsultarEvento;
    case tmConsultarDFe: return ConsultarDFe;
    case tmConsultarParam: return ConsultarParam;
    case tmConsultarSeqRps: return ConsultarSeqRps;
    case tmConsultarLinkNFSe: return ConsultarLinkNFSe;
    case tmConsultarNFSePorChave: return ConsultarNFSePorChave;
    case tmGerarLote:
    case tmTodos: break;
  }
  return std::nullopt;
}
}  // namespace

// Refuses a service the unit does not offer, then validates, then lets the unit rewrite the
// request. The form depends on FEstado, so DefinirPadroes must have run before.
void TProvedorDeclarativoAbrasfV2::ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) {
  // Without this the client would raise its "not implemented" text and the pipeline would report it as a
  // connection failure, though nothing was sent.
  if (const auto servico = ServicoDoMetodo(AMetodo)) {
    const auto& ops = FDescricao.Forma(FEstado).Operacoes;
    if (std::none_of(ops.begin(), ops.end(), [&](const TOperacaoUnidade& op) { return op.Servico == *servico; })) {
      AdicionarErro(Response, "X001");
      return;
    }
  }
  // The unit's function is called on both sides of the validation: true gives the request the
  // shape the schema needs, false restores the shape to be sent. Both calls work on ArquivoEnvio
  // itself, so what the first one adds the second must take away.
  if (FDescricao.FormaDoEsquema) FDescricao.FormaDoEsquema(Response.ArquivoEnvio, true);
  TNFSeProviderABRASFv2::ValidarXmlContraSchema(Response, AMetodo);
  if (FDescricao.FormaDoEsquema) FDescricao.FormaDoEsquema(Response.ArquivoEnvio, false);
  // Runs only on a request without errors, and what it writes is not validated again.
  if (FDescricao.AposValidar && Response.Erros.Count() == 0) FDescricao.AposValidar(Componente(), Response, AMetodo);
}

namespace {
// Any mode without a case of its own, meUnitario among them, counts as tmGerar. The result is what
// AntesDeAssinar receives, so the unit can tell the kinds of emission apart.
TMetodo MetodoDaEmissao(TmodoEnvio m) {
  switch (m) {
    case meLoteAssincrono: return tmRecepcionar;
    case meLoteSincrono: return tmRecepcionarSincrono;
    case meTeste: return tmTeste;
    default: return tmGerar;
  }
}
}  // namespace

// Each service's request gets what the unit adds before the layout signs it.
#define QV_NFSE_ASSINAR_DEPOIS(S, R, Metodo)                                               \
  void TProvedorDeclarativoAbrasfV2::AssinarPedido##S(R& Response) {                      \
    if (FDescricao.AntesDeAssinar) FDescricao.AntesDeAssinar(Componente(), Response, Metodo); \
    if (Response.Erros.Count() == 0) TNFSeProviderABRASFv2::AssinarPedido##S(Response); \
  }
// The unit's function comes before the base builds the request, so what it changes in Response,
// such as the mode, is what the base then works with.
void TProvedorDeclarativoAbrasfV2::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  if (FDescricao.AntesDeMontarEmissao) FDescricao.AntesDeMontarEmissao(Response);
  TNFSeProviderABRASFv2::MontarPedidoEmite(Response);
}

void TProvedorDeclarativoAbrasfV2::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) {
  if (FDescricao.TesteSemLote && Response.ModoEnvio == meTeste) {
    // The notes are put directly in the request element, with no batch element between.
    // p.NameSpace follows the tag name at once and must bring its own leading space: prefix "p:",
    // tag "T" and namespace ' xmlns:p="N"' give <p:T xmlns:p="N">...</p:T>.
    Response.ArquivoEnvio = "<" + p.Prefixo + p.TagEnvio + p.NameSpace + ">" + p.Xml + "</" + p.Prefixo + p.TagEnvio + ">";
    return;
  }
  TNFSeProviderABRASFv2::EmbrulharPedidoEmite(Response, p);
}

// The single form of the test mode holds no batch to sign: its RPS were signed as they were written.
void TProvedorDeclarativoAbrasfV2::AssinarPedidoEmite(TNFSeEmiteResponse& Response) {
  // The hook also runs in the test mode, before the return that skips the signature. What it adds
  // to the request must come before signing, since a later change to signed content would
  // invalidate the signature. An error it records stops the signing.
  if (FDescricao.AntesDeAssinar) FDescricao.AntesDeAssinar(Componente(), Response, MetodoDaEmissao(Response.ModoEnvio));
  if (FDescricao.TesteSemLote && Response.ModoEnvio == meTeste) return;
  if (Response.Erros.Count() == 0) TNFSeProviderABRASFv2::AssinarPedidoEmite(Response);
}
// Each of these methods calls the unit's hook first and signs only when Response holds no error,
// in the same order as the emission.
QV_NFSE_ASSINAR_DEPOIS(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, tmConsultarLote)
QV_NFSE_ASSINAR_DEPOIS(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, tmConsultarNFSePorRps)
// The kinds of query are told apart only once the request is sent; for what a unit adds they are one.
QV_NFSE_ASSINAR_DEPOIS(ConsultaNFSe, TNFSeConsultaNFSeResponse, tmConsultarNFSe)
QV_NFSE_ASSINAR_DEPOIS(CancelaNFSe, TNFSeCancelaNFSeResponse, tmCancelarNFSe)
QV_NFSE_ASSINAR_DEPOIS(SubstituiNFSe, TNFSeSubstituiNFSeResponse, tmSubstituirNFSe)
#undef QV_NFSE_ASSINAR_DEPOIS

namespace {
// The frame of a unit's own reply reader: "X201" for an empty reply, the messages collected, "X999" for a
// reading that raises, and Sucesso from Erros at the end.
template <class F>
void LerRetornoDaUnidade(TProvedorDeclarativoAbrasfV2& p, TNFSeWebserviceResponse& Response, F&& Ler) {
  // The messages are collected before Ler runs, and Ler runs even when they contain errors, so a
  // rejected request can end up with the provider's message and also the reader's own, such as
  // X202. A return inside Ler leaves only that function, so Sucesso is still set at the end.
  if (Response.ArquivoRetorno.empty()) {
    p.AdicionarErro(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      p.ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      Ler(doc.Root());
    } catch (const std::exception& e) {
      p.AdicionarErro(Response, "X999", e.what());
    }
  }
  Response.Sucesso = Response.Erros.Count() == 0;
}

// The note's number, series, verification code and link of an answer that gives them in place of the note
// (each answer keeps its own verification code).
template <class Resposta>
void LerInformacoesNfse(TProvedorDeclarativoAbrasfV2& p, Resposta& Response) {
  // Takes the fields straight from InformacoesNfse under the root; without that element the reply
  // counts as X202. The link arrives in base64 and is decoded before it is stored. No note is
  // stored by this reader, as the reply does not contain one.
  LerRetornoDaUnidade(p, Response, [&](dfe::TXmlNode* R) {
    dfe::TXmlNode* I = abrasf::Filho(R, "InformacoesNfse");
    if (!I) return p.AdicionarErro(Response, "X202");
    Response.NumeroNota = abrasf::TextoDe(I, "NumeroNfse");
    Response.SerieNota = abrasf::TextoDe(I, "SerieNfse");
    Response.CodigoVerificacao = abrasf::TextoDe(I, "CodigoVerificacao");
    Response.Link = DFeSSLUtil::DecodeBase64(abrasf::TextoDe(I, "LinkNfse"));
  });
}
}  // namespace

void TProvedorDeclarativoAbrasfV2::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  // Only the single emission is answered this way; batch modes keep the layout's reader even in a
  // unit with InformacoesNfse.
  if (FDescricao.InformacoesNfse && Response.ModoEnvio == meUnitario) return LerInformacoesNfse(*this, Response);
  TNFSeProviderABRASFv2::LerRespostaEmite(Response);
}

void TProvedorDeclarativoAbrasfV2::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (FDescricao.InformacoesNfse) return LerInformacoesNfse(*this, Response);
  // InformacoesNfse is tested first, so a unit that set both flags would never reach the reading
  // below, which takes the RPS identification directly from under InfNfse.
  if (!FDescricao.RpsSobInfNfse) return TNFSeProviderABRASFv2::LerRespostaConsultaNFSeporRps(Response);
  using abrasf::Filho;
  using abrasf::TextoDe;
  LerRetornoDaUnidade(*this, Response, [&](dfe::TXmlNode* R) {
    dfe::TXmlNode* L = Filho(R, "ListaNfse");
    // The list element is optional: CompNfse is looked for inside ListaNfse when it is there,
    // otherwise directly under the root.
    dfe::TXmlNode* C = Filho(L ? L : R, "CompNfse");
    if (!C) return AdicionarErro(Response, "X203");
    // Cleared first so that a response object used again does not keep the cancellation of an
    // earlier note.
    Response.DataCanc = 0;
    Response.DescSituacao.clear();
    if (dfe::TXmlNode* canc = Filho(C, "NfseCancelamento")) {
      dfe::TXmlNode* conf = Filho(canc, "Confirmacao");
      if (!conf) conf = Filho(canc, "ConfirmacaoCancelamento");
      if (!conf) return;
      Response.DataCanc = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(conf, "DataHora"), FpFormatoDataHora));
      // Only a date that was really read marks the note as cancelled; a zero date leaves the
      // description empty.
      if (Response.DataCanc > 0) Response.DescSituacao = "Nota Cancelada";
    }
    dfe::TXmlNode* nfse = Filho(C, "Nfse");
    if (!nfse) return AdicionarErro(Response, "X203");
    dfe::TXmlNode* I = Filho(nfse, "InfNfse");
    // A note without its information cannot be matched or stored.
    if (!I) return AdicionarErro(Response, "X999", "Nfse sem o elemento InfNfse");
    Response.NumeroNota = TextoDe(I, "Numero");
    Response.CodigoVerificacao = TextoDe(I, "CodigoVerificacao");
    Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(I, "DataEmissao"), FpFormatoDataEmissao));
    std::string rps;
    // When a note with this number is already held, rps stays empty because the number alone
    // identifies it. Otherwise the RPS number of the reply is read and passed on, for a note that
    // was sent but does not yet have its NFS-e number.
    if (!Componente().NotasFiscais().FindByNFSe(Response.NumeroNota)) {
      dfe::TXmlNode* id = Filho(I, "IdentificacaoRps");
      if (!id) return;
      rps = TextoDe(id, "Numero");
    }
    // The whole CompNfse is handed over, not just Nfse, so a cancellation beside the note is kept
    // with it.
    GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, rps, C->OuterXml()));
  });
}

// The base's folder is worked out in either case and given to the unit's function, which can
// extend it or return another one.
std::string TProvedorDeclarativoAbrasfV2::GetSchemaPath() {
  std::string pasta = TNFSeProviderABRASFv2::GetSchemaPath();
  return FDescricao.PastaEsquemas ? FDescricao.PastaEsquemas(*this, pasta) : pasta;
}

// The unit's table applies to reading and replaces the layout's codes as a whole, so it has to
// list each code that the replies may hold.
TnfseSituacaoTributaria TProvedorDeclarativoAbrasfV2::StrToSituacaoTributaria(bool& Ok, const std::string& s) {
  if (FDescricao.SituacaoTributariaLida.empty()) return TNFSeProviderABRASFv2::StrToSituacaoTributaria(Ok, s);
  return TTabelaCodigos<TnfseSituacaoTributaria>{FDescricao.SituacaoTributariaLida}.DeTexto(Ok, s);
}

// The adjustments are applied to the unit's own writer as well as to the common one. The
// parameters come last and so win over the fixed settings: in DeISS, NaoGerarTag with ValorIss
// sets NrOcorrValorIss to -1, and without it the value is 1.
std::unique_ptr<TNFSeWClass> TProvedorDeclarativoAbrasfV2::NovoEscritorXml(TNFSe& aNFSe) {
  std::unique_ptr<TNFSeW_ABRASFv2> w = FDescricao.NovoEscritor
                                          ? FDescricao.NovoEscritor(*this, aNFSe)
                                          : std::make_unique<TEscritorDeclarativo>(*this, aNFSe, FDescricao);
  if (FDescricao.AjustarEscritor) FDescricao.AjustarEscritor(*w);
  if (FDescricao.AjustarEscritorPelosParametros) FDescricao.AjustarEscritorPelosParametros(*w, GetConfigGeral().Params());
  return w;
}

std::unique_ptr<TNFSeRClass> TProvedorDeclarativoAbrasfV2::NovoLeitorXml(TNFSe& aNFSe) {
  // The unit's own reader comes first. The reader with two date formats is used only when the
  // replies differ from the layout's date with time; when they agree, the second attempt would
  // repeat the first.
  if (FDescricao.NovoLeitor) return FDescricao.NovoLeitor(*this, aNFSe);
  if (FDescricao.FormatoDatasResposta != XmlBase::TTipoCampo::tcDatHor)
    return std::make_unique<TLeitorDeclarativo>(*this, aNFSe, FDescricao.FormatoDatasResposta);
  return std::make_unique<TNFSeR_ABRASFv2>(*this, aNFSe);
}

// Stops before any connection when the municipality has no address for the service, with a message
// naming the environment. Json is tested before Soap12, so a form with both flags gets the REST
// client, and SOAP 1.1 is what remains. NovoClienteDaUnidade makes the same choice and must be
// changed along with this.
std::unique_ptr<TNFSeXWebservice> TProvedorDeclarativoAbrasfV2::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = ObterUrlServico(aMetodo);
  if (url.empty())
    throw dfe::EDFeException(
        Configuracoes().WebServices().AmbienteCodigo() == 2
            ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
            : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
  const auto& forma = FDescricao.Forma(FEstado);
  if (forma.Json)
    return std::make_unique<TClienteDeclarativoEm<TNFSeXWebserviceRest2>>(Componente(), aMetodo, url, FDescricao,
                                                                              forma, "application/json");
  if (forma.Soap12)
    return std::make_unique<TClienteDeclarativoEm<TNFSeXWebserviceSoap12>>(Componente(), aMetodo, url, FDescricao,
                                                                              forma, "application/soap+xml");
  return std::make_unique<TClienteDeclarativo>(Componente(), aMetodo, url, FDescricao, forma);
}

// ---- Snapshot --------------------------------------------------------------------------------------------

std::string Retrato(TProvedorDeclarativoAbrasfV2& p) { return RetratoDaUnidade(p, p.Descricao(), p.Estado(), p.Ambiente()); }

// Writes a unit's effective configuration as plain "key = value" lines in fixed sections, meant to
// be compared with an earlier snapshot. The order and wording of the lines are therefore part of
// the result, and a change here shows in the snapshots of units whose behaviour is the same.
std::string RetratoDaUnidade(TNFSeXProvider& p, const TDescricaoUnidade& d, const TEstadoUnidade& Estado,
                             int ambiente) {
  std::string r;
  const auto linha = [&r](std::string_view chave, const std::string& valor) {
    r += std::string(chave) + " = " + valor + "\n";
  };
  const auto sn = [](bool b) { return std::string(b ? "sim" : "não"); };
  r += "[Unidade]\n";
  linha("Provedor", std::string(d.Provedor));
  linha("Cliente", std::string(d.Cliente));
  linha("Escritor", std::string(d.Escritor));
  linha("Leitor", std::string(d.Leitor));
  linha("SubVersao", std::to_string(Estado.SubVersao));
  r += RetratoConfiguracoes(p);
  const auto& forma = d.Forma(Estado);
  r += "[Operacoes]\n";
  // The last branch covers MensagemEscapada without testing for it, so a new form needs its own
  // branch or it would be reported under that name.
  linha("Forma", forma.Forma == TFormaCorpo::Direto         ? "Direto"
                 : forma.Forma == TFormaCorpo::Marcacao     ? "Marcacao"
                 : forma.Forma == TFormaCorpo::ParEscapado  ? "ParEscapado"
                 : forma.Forma == TFormaCorpo::ParEmCData   ? "ParEmCData"
                 : forma.Forma == TFormaCorpo::ConteudoDaRaiz ? "ConteudoDaRaiz"
                 : forma.Forma == TFormaCorpo::ParReferenciado ? "ParReferenciado"
                 : forma.Forma == TFormaCorpo::RpcCodificado ? "RpcCodificado"
                 : forma.Forma == TFormaCorpo::XmlEmCData ? "XmlEmCData" + (forma.ElementoDados.empty() ? std::string()
                                                                                    : " " + std::string(forma.ElementoDados))
                                                          : "MensagemEscapada " + std::string(forma.ElementoDados));
  linha("TagRetorno", std::string(forma.TagRetorno));
  const auto destino = DestinoChamada(forma, &p, ambiente);
  // Where the base is computed at call time or comes from the SoapAction of the registry, a
  // placeholder in braces is written in place of the value. The tests follow the precedence of
  // BaseAcao, so the line shows which rule applies.
  const std::string base = d.BaseAcaoDaChamada ? std::string("{SoapAction da chamada}")
                            : forma.BaseDoRegistro ? std::string("{SoapAction do registro}")
                            : d.NameSpaceDaChamada && forma.AcaoNoNameSpace ? std::string("{NameSpace da chamada}#")
                            : d.NameSpaceDaChamada && !forma.AcaoAposNameSpace.empty()
                                ? "{NameSpace da chamada}" + std::string(forma.AcaoAposNameSpace)
                            : forma.AcaoSemBase  ? std::string()
                                                 : destino.BaseAcao;
  // With BaseDoRegistro the namespace is the same registry value as the action's base, so the same
  // placeholder is shown. Otherwise the line appears only when the form or the registry supplies a
  // namespace.
  if (forma.BaseDoRegistro) linha("NameSpace", base);
  else if (!forma.NameSpace.Producao.empty() || forma.DoCadastro) linha("NameSpace", destino.NameSpace);
  if (!forma.PrefixoPar.empty()) linha("PrefixoPar", std::string(forma.PrefixoPar));
  // One line per operation: element, action, path of the answer, then the optional parts. Element
  // "tns:Gerar", base "S", Acao "Gerar" and Resposta "R" give "tns:Gerar | SGerar | R". The
  // environment's suffix is not joined to the action here but has its own SufixoAcao line below.
  for (const auto& op : OperacoesDaForma(forma, ambiente))
    linha(NomeServicoWS(op.Servico),
          ElementoDaOperacao(forma, op) + " | " +
              (op.Acao.empty() ? std::string("(sem SOAPAction)") : base + std::string(op.Acao)) +
              " | " + (op.Intermediaria.empty() ? std::string() : std::string(op.Intermediaria) + "/") +
              std::string(op.Resposta) + (op.Dados.empty() ? std::string() : " | " + std::string(op.Dados)) +
              (op.Externo.empty() ? std::string() : " | dentro de " + ElementoDaOperacao(forma, {op.Servico, op.Externo, {}, {}})) +
              (op.NoElemento.empty() ? std::string() : " | declara " + std::string(op.NoElemento)) +
              (op.NoEnvelope.empty() ? std::string() : " | envelope " + std::string(op.NoEnvelope)) +
              (op.DadosComoMarcacao ? " | como marcação" : "") + (op.SemTags ? " | sem tags" : "") +
              (op.EmCData ? " | em CDATA" : "") +
              (op.NameSpace.empty() ? std::string() : " | namespace " + std::string(op.NameSpace)));
  r += "[Filtro]\n";
  for (TPassoFiltro f : d.Filtro) r += std::string(NomePassoFiltro(f)) + "\n";
  // What later units added shows only where a unit uses it, so the earlier snapshots read as they did.
  if (d.FiltroProprio) r += "FiltroProprio\n";
  if (forma.NameSpacePadraoNoEnvelope) linha("NameSpacePadraoNoEnvelope", sn(true));
  // Only these two formats are written; with any other one, the default tcDatHor included, the
  // line does not appear.
  if (d.FormatoDatasResposta == XmlBase::TTipoCampo::tcDatUSA) linha("FormatoDatasResposta", "tcDatUSA");
  if (d.FormatoDatasResposta == XmlBase::TTipoCampo::tcDatVcto) linha("FormatoDatasResposta", "tcDatVcto");
  if (forma.Soap12) linha("Soap12", sn(true));
  if (d.AposValidar) linha("ReescritoAposValidar", sn(true));
  if (forma.NameSpaceNoElemento) linha("NameSpaceNoElemento", sn(true));
  if (d.AntesDeAssinar) linha("AcrescidoAntesDeAssinar", sn(true));
  if (forma.SemCabecalho) linha("SemCabecalho", sn(true));
  if (d.ColetarMensagens) linha("MensagensProprias", sn(true));
  if (forma.SoResposta) linha("SoResposta", sn(true));
  if (forma.SemTags) linha("SemTags", sn(true));
  if (d.Cauda) linha("Cauda", sn(true));
  if (d.AntesDeMontarEmissao) linha("AjusteAntesDeMontarEmissao", sn(true));
  if (d.PaginaHtmlComoMensagem) linha("PaginaHtmlComoMensagem", sn(true));
  if (d.SemFalhaSoapHttp) linha("SemFalhaSoapHttp", sn(true));
  if (forma.NameSpaceNoEndereco) linha("NameSpaceNoEndereco", sn(true));
  if (forma.NameSpacePadraoNoElemento) linha("NameSpacePadraoNoElemento", sn(true));
  if (!forma.CabecalhoDoPar.empty()) linha("CabecalhoDoPar", std::string(forma.CabecalhoDoPar));
  if (!forma.DadosDoPar.empty()) linha("DadosDoPar", std::string(forma.DadosDoPar));
  if (d.NameSpaceDaChamada) linha("NameSpaceDaChamada", sn(true));
  if (forma.ParEmCData) linha("ParEmCData", sn(true));
  if (!forma.NameSpacePar.Producao.empty() || !forma.NameSpacePar.Homologacao.empty())
    linha("NameSpacePar", std::string(ambiente == 1 ? forma.NameSpacePar.Producao : forma.NameSpacePar.Homologacao));
  if (d.RpsSobInfNfse) linha("RpsSobInfNfse", sn(true));
  if (d.PastaEsquemas) linha("PastaEsquemasPropria", sn(true));
  if (!forma.ElementoDoPar.empty()) linha("ElementoDoPar", std::string(forma.ElementoDoPar));
  // Lists each pair as the text that is read and the number of its enumerator, separated by
  // spaces: text "1" for the enumerator of value 0 is written as "1"=0.
  if (!d.SituacaoTributariaLida.empty()) {
    std::string codigos;
    for (const auto& c : d.SituacaoTributariaLida)
      codigos += (codigos.empty() ? "\"" : " \"") + std::string(c.Texto) + "\"=" + std::to_string(static_cast<int>(c.Valor));
    linha("SituacaoTributariaLida", codigos);
  }
  if (d.InformacoesNfse) linha("InformacoesNfse", sn(true));
  if (d.TextoComoMensagem) linha("TextoComoMensagem", sn(true));
  if (d.Quartos) linha("Quartos", sn(true));
  if (d.NovoEscritor) linha("EscritorProprio", sn(true));
  if (d.NovoProvedor) linha("ProvedorProprio", sn(true));
  if (d.NovoLeitor) linha("LeitorProprio", sn(true));
  if (d.TesteSemLote) linha("TesteSemLote", sn(true));
  if (forma.Json) linha("Json", sn(true));
  if (!forma.SufixoAcao.Producao.empty() || !forma.SufixoAcao.Homologacao.empty())
    linha("SufixoAcao", std::string(ambiente == 1 ? forma.SufixoAcao.Producao : forma.SufixoAcao.Homologacao));
  if (forma.ParComoMarcacao) linha("ParComoMarcacao", sn(true));
  if (d.FormaDoEsquema) linha("NameSpaceSoNoEsquema", sn(true));
  if (d.CabecalhosHttp) linha("CabecalhosHttp", sn(true));
  if (forma.CabecalhoNaMarcacao) linha("CabecalhoNaMarcacao", sn(true));
  if (d.BaseAcaoDaChamada) linha("BaseAcaoDaChamada", sn(true));
  return r;
}

// Fits the two calls around the schema check. With true and namespace "N", <Envio><A/></Envio>
// becomes <Envio xmlns="N"><A/></Envio>, and false brings back the first text. The removal takes
// out each occurrence of that exact declaration, so a request that already carried the same one
// would lose it too.
void NameSpaceSoNoEsquema(std::string& xml, bool paraEsquema, const std::string& NameSpace) {
  const std::string declaracao = " xmlns=\"" + NameSpace + "\"";
  if (!paraEsquema) {
    qv::text::TrocaTodos(xml, declaracao, "");
    return;
  }
  // Passes over a declaration, a comment or a DOCTYPE to reach the root's start tag. The insertion
  // then goes right after the root's name, before its first attribute, "/" or ">", so <Envio/>
  // becomes <Envio xmlns="N"/>.
  std::size_t raiz = xml.find('<');
  while (raiz != std::string::npos && (xml.compare(raiz, 2, "<?") == 0 || xml.compare(raiz, 2, "<!") == 0))
    raiz = xml.find('<', raiz + 1);
  if (raiz == std::string::npos) return;
  const std::size_t fim = xml.find_first_of(" />", raiz + 1);
  if (fim != std::string::npos) xml.insert(fim, declaracao);
}

// Does the work of NovoClienteWebService for a caller that already has the address, environment
// and form, so a provider of another class can use the same client. Descriptor and form are passed
// in separately, and the caller must give the form that belongs to its current state.
std::unique_ptr<TNFSeXWebservice> NovoClienteDaUnidade(TMotorNFSeX& Componente, TMetodo Metodo,
                                                          const std::string& Url, int Ambiente,
                                                          const TDescricaoUnidade& Descricao,
                                                          const TFormaEnvio& Forma) {
  if (Url.empty())
    throw dfe::EDFeException(
        Ambiente == 2 ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
                      : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
  if (Forma.Json)
    return std::make_unique<TClienteDeclarativoEm<TNFSeXWebserviceRest2>>(Componente, Metodo, Url, Descricao, Forma,
                                                                              "application/json");
  if (Forma.Soap12)
    return std::make_unique<TClienteDeclarativoEm<TNFSeXWebserviceSoap12>>(Componente, Metodo, Url, Descricao,
                                                                              Forma, "application/soap+xml");
  return std::make_unique<TClienteDeclarativo>(Componente, Metodo, Url, Descricao, Forma);
}

}  // namespace nfse::provider::unidades
