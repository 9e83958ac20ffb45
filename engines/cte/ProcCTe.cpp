/*
 * Joins a CT-e and its protocol into the processed file, with the envelope chosen by the model
 * inside the document's key. When neither text is given, GerarXML first reads the document from
 * its path and obtains the protocol from a receipt reply or from the object's fields. Alerts
 * collected in Gerador decide whether the envelope is written and what is returned.
 */
#include "engines/cte/ProcCTe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/dfe/DfeDocumentList.h"
#include "engines/core/dfe/ProcEnvelope.h"
#include "platform/text/Texto.h"

#include <charconv>

namespace cte {

namespace {

// The model is the two digits after the first 20 of the key (state, year and month, CNPJ). A short
// or unreadable key counts as 57, and a model from another namespace falls back to the plain CT-e
// kind.
const dfe::DfeKind& KindDaChave(const std::string& chave) {
  int modelo = 57;
  if (chave.size() >= 22) {
    const char* p = chave.data() + 20;
    if (std::from_chars(p, p + 2, modelo).ec != std::errc()) modelo = 57;
  }
  const dfe::DfeKind* k = dfe::DfeKindOfModel(modelo);
  return k && k->namespaceUri == dfe::CTeKind.namespaceUri ? *k : dfe::CTeKind;
}

}  // namespace

std::string TProcCTe::ProtocoloDosCampos() const {
  dfe::DfeProtocoloCampos p;
  p.tpAmb = dfeConversao::TpAmbToStr(tpAmb);
  p.verAplic = verAplic;
  p.chave = chCTe;
  // With the offset of the key's state: the package refuses a receipt time without one.
  p.dhRecbto = dhRecbto == 0 ? std::string{}
                             : dfeAuxiliar::DataHoraComFuso(dhRecbto, dfeAuxiliar::CodigoParaUF(DFeUtil::ExtrairUFChaveAcesso(chCTe)),
                                                            dfeAuxiliar::ObterTimeZoneConf());
  p.nProt = nProt;
  p.digVal = digVal;
  p.cStat = cStat;
  p.xMotivo = xMotivo;
  p.cMsg = cMsg;
  p.xMsg = xMsg;
  p.Id = Id;
  // A local writer is used so that the member Gerador, with its alerts and output, stays
  // untouched.
  TGerador g;
  return dfe::DfeWriterFrame(dfe::CTeKind, g).Protocolo(Versao, p);
}

bool TProcCTe::GerarXML() {
  Gerador.ListaDeAlertas.clear();
  if (XML_CTe.empty() && XML_prot.empty()) {
    bool achou = false;
    std::string protocolo;
    nProt.clear();
    const std::optional<std::string> doc = dfe::TextoDoArquivo(PathCTe);
    if (!doc) Gerador.wAlerta("XR04", "CTe", "CTe", "Arquivo não encontrado");
    const std::string texto = doc.value_or("");
    // The key is taken from the document before the protocol is sought, since both sources depend
    // on it: the receipt is searched by it and the fields derive the time offset from it.
    chCTe = dfe::ProcEnvelope::ChaveDoDocumento(dfe::CTeKind, texto);
    if (qv::text::Apara(chCTe).empty())
      Gerador.wAlerta("XR01", "ID/CTe", "Número da chave do CTe", "Nenhum valor informado");
    if (PathRetConsReciCTe.empty() && PathRetConsSitCTe.empty()) {
      achou = !chCTe.empty();
      if (!achou) Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
    } else if (!PathRetConsReciCTe.empty() && PathRetConsSitCTe.empty()) {
      const std::optional<std::string> reci = dfe::TextoDoArquivo(PathRetConsReciCTe);
      if (!reci) {
        Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
      } else {
        // The protocol of this key only: a receipt answers for a whole batch.
        dfe::DfeXmlTree arvore(*reci);
        for (const dfe::DfeGroup& prot : arvore ? arvore.Raiz().todos("protCTe") : std::vector<dfe::DfeGroup>{}) {
          if (prot.s("chCTe") != chCTe) continue;
          nProt = prot.s("nProt");
          if (!qv::text::Apara(nProt).empty()) {
            const std::string tag = "<protCTe";
            const std::size_t ini = reci->find(tag);
            const std::size_t n = reci->find("<chCTe>" + chCTe);
            // Cuts the protocol from the raw text, keeping it exactly as received. With entries
            // opening at 100 and 700 and this key at 760, searching backwards finds 700, where a
            // forward search would give 100.
            const std::size_t abre = n == std::string::npos ? ini : reci->rfind(tag, n);
            const std::size_t fim = reci->find("</protCTe>", abre);
            if (abre != std::string::npos && fim != std::string::npos) {
              // The closing tag has 10 characters, which are added so that the slice includes it.
              protocolo = reci->substr(abre, fim + 10 - abre);
              // Drops earlier alerts, such as the one for a previous entry of this key without a
              // number, because any alert would block the envelope below.
              Gerador.ListaDeAlertas.clear();
              break;
            }
          }
          Gerador.wAlerta("XR01", "PROTOCOLO/CTe", "Número do protocolo", "Nenhum valor informado");
        }
      }
    }
    if (achou) protocolo = ProtocoloDosCampos();
    // The texts stay in the object: a later call reuses them and reads the paths again only when
    // both are empty.
    XML_CTe = texto;
    XML_prot = protocolo;
  }
  if (Gerador.ListaDeAlertas.empty() && !XML_CTe.empty() && !XML_prot.empty()) {
    // Read again from the text because the file step may have been skipped, and the key decides
    // which envelope is used.
    chCTe = dfe::ProcEnvelope::ChaveDoDocumento(dfe::CTeKind, XML_CTe);
    dfe::ProcEnvelope::Gerar(KindDaChave(chCTe), XML_CTe, XML_prot, Versao, Gerador);
  }
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace cte
