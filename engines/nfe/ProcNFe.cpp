/*
 * Builds the authorised text of an NF-e by joining the signed document with its protNFe. GerarXML
 * is the entry point: it loads the document, takes the access key from it, obtains the protocol
 * from the object's own fields, a saved batch answer or a saved query answer, and hands both texts
 * to ProcEnvelope::Gerar. The steps report trouble as alerts on the shared TGerador, and GerarXML
 * stops before writing when that list holds any. XML_NFe and XML_prot keep the built texts between
 * calls.
 */
#include "engines/nfe/ProcNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/ProcEnvelope.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"


namespace nfe {

namespace detail_procnfe {

bool LerArquivoTexto(const std::string& caminho, std::string& texto) {
  const auto lido = qv::text::LeArquivo(caminho);
  if (!lido) return false;
  // The text is later embedded under another root, where a byte order mark would no longer be at
  // the start.
  texto = qv::text::SemBom(*lido);
  return true;
}

// The text between the first `abre` (from `de`) and the next `fecha`; empty when either is missing.
std::string Entre(const std::string& texto, const std::string& abre, const std::string& fecha, std::size_t de = 0) {
  // For "<a>12</a>" with "<a>" and "</a>", ini is 0 and fim is 5, so substr(3, 2) gives "12".
  const std::size_t ini = texto.find(abre, de);
  if (ini == std::string::npos) return {};
  const std::size_t fim = texto.find(fecha, ini + abre.size());
  if (fim == std::string::npos) return {};
  return texto.substr(ini + abre.size(), fim - ini - abre.size());
}

// A value taken from an answer text, decoded and escaped again, so the protocol written is
// well-formed whatever the answer held.
std::string Valor(const std::string& bruto) {
  // Decoding comes first because escaping an already escaped "&amp;" would give "&amp;amp;".
  return dfeAuxiliar::EscaparXML(dfeAuxiliar::ReverterFiltroTexto(std::string(qv::text::Apara(bruto))));
}

// The value goes in as it is, so callers must escape free text beforehand.
std::string Elemento(const std::string& tag, const std::string& valorEscapado) {
  return "<" + tag + ">" + valorEscapado + "</" + tag + ">";
}

}  // namespace detail_procnfe

namespace dp = detail_procnfe;

TProcNFe::TProcNFe() : FGerador(std::make_unique<TGerador>()) {}
// Defined here because the header only forward-declares TGerador and unique_ptr needs the complete
// type to delete it.
TProcNFe::~TProcNFe() = default;

void TProcNFe::Assign(const TProcNFe& source) {
  // The fields are copied one by one, so a field added to the class must be added here too or it
  // is silently left behind.
  if (this == &source) return;
  PathNFe = source.PathNFe;
  PathRetConsReciNFe = source.PathRetConsReciNFe;
  PathRetConsSitNFe = source.PathRetConsSitNFe;
  tpAmb = source.tpAmb;
  verAplic = source.verAplic;
  chNFe = source.chNFe;
  dhRecbto = source.dhRecbto;
  nProt = source.nProt;
  digVal = source.digVal;
  cStat = source.cStat;
  xMotivo = source.xMotivo;
  Versao = source.Versao;
  cMsg = source.cMsg;
  xMsg = source.xMsg;
  XML_NFe = source.XML_NFe;
  XML_prot = source.XML_prot;
}

std::string TProcNFe::ProtocoloDosCampos() {
  // The first two characters of verAplic serve as the state, which is needed only for the time
  // zone offset below.
  std::string UF = verAplic.substr(0, 2);
  if (UF == "SV") {
    // A contingency authority: the state comes from the key.
    int codigo = 0;
    const std::string digitos = qv::text::CaracteresChave(chNFe);
    // A key starting with 35 gives 3 * 10 + 5 = 35; a key with fewer than two characters leaves
    // the code at 0.
    if (digitos.size() >= 2) codigo = (digitos[0] - '0') * 10 + (digitos[1] - '0');
    UF = dfeAuxiliar::CodigoParaUF(codigo);
  }
  // In these format strings "nn" stands for minutes, since "mm" is the month.
  std::string dh = dfe::FormatDateTime("yyyy-mm-dd", dhRecbto) + "T" + dfe::FormatDateTime("hh:nn:ss", dhRecbto);
  // This compares text, not numbers: "3.10" and "4.00" get the offset, while "2.00" or an empty
  // version leaves the time without one.
  if (Versao >= "3.10") dh += dfeAuxiliar::FusoHorario(UF, dfeAuxiliar::ObterTimeZoneConf());
  // The Id attribute needs the ID prefix exactly once, so a number that already carries it is used
  // unchanged.
  const std::string id = nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt;

  using dfeAuxiliar::EscaparXML;
  std::string p = "<protNFe versao=\"" + EscaparXML(Versao) + "\"><infProt Id=\"" + EscaparXML(id) + "\">";
  p += dp::Elemento("tpAmb", TpAmbToStr(tpAmb));
  p += dp::Elemento("verAplic", EscaparXML(verAplic));
  p += dp::Elemento("chNFe", EscaparXML(chNFe));
  p += dp::Elemento("dhRecbto", dh);
  p += dp::Elemento("nProt", EscaparXML(nProt));
  p += dp::Elemento("digVal", EscaparXML(digVal));
  p += dp::Elemento("cStat", std::to_string(cStat));
  p += dp::Elemento("xMotivo", EscaparXML(xMotivo));
  p += dp::Elemento("cMsg", std::to_string(cMsg));
  p += dp::Elemento("xMsg", EscaparXML(xMsg));
  return p + "</infProt></protNFe>";
}

// Walks the protNFe groups of the saved answer until one carries the wanted key and a protocol
// number. Each group passed over adds an alert, and a match clears the list: with the key in the
// third group, two alerts are recorded and then dropped. If no group matches, the alerts stay and
// make GerarXML return false.
std::string TProcNFe::ProtocoloDaRespostaRecibo(const std::string& chave) {
  TGerador& g = *FGerador;
  std::string texto;
  if (!dp::LerArquivoTexto(PathRetConsReciNFe, texto)) {
    g.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
    return {};
  }
  TLeitor leitor;
  leitor.Arquivo = texto;
  for (int i = 1;; ++i) {
    const std::string prot = leitor.rExtrai(1, "protNFe", "", i);
    if (prot.empty()) return {};
    // Only the protocol of this key; another NF-e's protocol in the same answer is never taken.
    if (!chave.empty() && qv::text::CaracteresChave(leitor.rCampo(dfeConversao::tcStr, "chNFe").AsString()) == chave) {
      const std::string numero = leitor.rCampo(dfeConversao::tcStr, "nProt").AsString();
      if (!qv::text::Apara(numero).empty()) {
        nProt = numero;
        g.ListaDeAlertas.clear();
        return prot;
      }
    }
    g.wAlerta("XR01", "PROTOCOLO/NFe", "Número do protocolo", "Nenhum valor informado");
  }
}

std::string TProcNFe::ProtocoloDaConsulta(const std::string& chave) {
  TGerador& g = *FGerador;
  std::string T;
  if (!dp::LerArquivoTexto(PathRetConsSitNFe, T)) {
    g.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
    return {};
  }
  const std::string status = std::string(qv::text::Apara(dp::Entre(T, "<cStat>", "</cStat>")));
  const bool cancelada = status == "101" || status == "151" || status == "155";
  // The opening marks have no closing bracket, so they also match when the element carries
  // attributes. For a cancelled NF-e the date and protocol number below come from the cancellation
  // group instead of the authorisation.
  const std::string P = cancelada ? dp::Entre(T, "<infCanc", "</infCanc>") : dp::Entre(T, "<infProt", "</infProt>");
  const std::string N = dp::Valor(dp::Entre(P, "<nProt>", "</nProt>"));
  // A tag missing from the source still produces its element, only empty.
  auto de = [](const std::string& fonte, const char* tag) {
    return dp::Elemento(tag, dp::Valor(dp::Entre(fonte, std::string("<") + tag + ">", std::string("</") + tag + ">")));
  };
  std::string p = "<protNFe versao=\"" + dfeAuxiliar::EscaparXML(Versao) + "\"><infProt Id=\"ID" + N + "\">";
  // Fields read from T take the first occurrence in the whole answer; only dhRecbto and nProt are
  // limited to the group chosen above.
  p += de(T, "tpAmb");
  p += de(T, "verAplic");
  p += de(T, "chNFe");
  p += de(P, "dhRecbto");
  p += de(P, "nProt");
  p += de(T, "digVal");
  p += de(T, "cStat");
  p += de(T, "xMotivo");
  p += de(T, "cMsg");
  p += de(T, "xMsg");
  return p + "</infProt></protNFe>";
}

bool TProcNFe::GerarXML() {
  TGerador& g = *FGerador;
  // Alerts left from an earlier call would otherwise make this one fail at the check below.
  g.ListaDeAlertas.clear();

  // One text already set is enough to skip the whole build, including texts kept from a previous
  // call. To build again from changed paths or fields, clear both first.
  if (XML_NFe.empty() && XML_prot.empty()) {
    std::string textoNFe;
    if (!dp::LerArquivoTexto(PathNFe, textoNFe)) g.wAlerta("XR04", "NFE", "NFE", "Arquivo não encontrado");
    // Replaces whatever key the caller had put in chNFe, so the protocol is looked up by the
    // document's own key.
    chNFe = dfe::ProcEnvelope::ChaveDoDocumento(dfe::NFeKind, textoNFe);
    if (qv::text::Apara(chNFe).empty())
      g.wAlerta("XR01", "ID/NFE", "Número da chave da NFe", "Nenhum valor informado");

    std::string protocolo;
    const bool recibo = !PathRetConsReciNFe.empty();
    const bool situacao = !PathRetConsSitNFe.empty();
    if (!recibo && !situacao) {
      if (!chNFe.empty() || !nProt.empty())
        protocolo = ProtocoloDosCampos();
      else
        g.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
    } else if (recibo && !situacao) {
      protocolo = ProtocoloDaRespostaRecibo(qv::text::CaracteresChave(chNFe));
    } else if (situacao && !recibo) {
      protocolo = ProtocoloDaConsulta(qv::text::CaracteresChave(chNFe));
    }
    XML_NFe = textoNFe;
    XML_prot = protocolo;
  }

  if (!g.ListaDeAlertas.empty()) return false;

  return dfe::ProcEnvelope::Gerar(dfe::NFeKind, XML_NFe, XML_prot, Versao, g);
}

}  // namespace nfe
