/*
 * Writes a cancellation as XML in one of two layouts: the short request with the application's own
 * tags, or the complete document. TCFeCanc::GerarXML sets up a temporary writer, runs GerarXml and
 * stores the text in the model. GerarXml emits the groups in document order, leaving ide and emit
 * to their own methods, and passes them the choice of layout as completo. Doubtful values are
 * gathered as alerts in Gerador while the text goes on being written.
 */
#include "engines/sat/CFeCancW.h"

#include "engines/core/DFeUtil.h"
#include "engines/sat/CFeComum.h"
#include "platform/text/Texto.h"

namespace sat {

namespace campos_canc {

using comum::Campo;

constexpr Campo A07{tcDatCFe, "A07", "dEmi", 8, 8, 0, "Data de emissão"};
constexpr Campo A08{tcHorCFe, "A08", "hEmi", 6, 6, 0, "Hora de emissão"};
constexpr Campo B02{tcInt, "B02", "cUF", 2, 2, 1, "Código IBGE da UF"};
constexpr Campo B03{tcInt, "B03", "cNF", 6, 6, 1, "Código do Documento Fiscal"};
constexpr Campo B04{tcInt, "B04", "mod", 2, 2, 1, "Modelo do Documento Fiscal"};
constexpr Campo B05{tcInt, "B05", "nserieSAT", 9, 9, 1, "Série do Documento Fiscal"};
constexpr Campo B06{tcInt, "B06", "nCFe", 6, 6, 1, "Número do Cupom Fiscal Eletrônico"};
// dEmi and hEmi occur both in infCFe and in ide; the tags are the same, so the id is what tells an
// alert about one from an alert about the other.
constexpr Campo B07{tcDatCFe, "B07", "dEmi", 8, 8, 1, "Data de emissão"};
constexpr Campo B08{tcHorCFe, "B08", "hEmi", 6, 6, 0, "Hora de emissão"};
constexpr Campo B09{tcInt, "B09", "cDV", 1, 1, 1, "Dígito Verificador"};
constexpr Campo B11{tcStr, "B11", "signAC", 344, 344, 1, "Assinatura do Aplicativo Comercial"};
constexpr Campo B12{tcStr, "B12", "assinaturaQRCODE", 441, 441, 1, "Assinatura Digital para uso em QRCODE"};
constexpr Campo B13{tcInt, "B13", "numeroCaixa", 3, 3, 1, "Número do Caixa ao qual o SAT está conectado"};
constexpr Campo C03{tcStr, "C03", "xNome", 1, 60, 1, "Razão social ou Nome"};
constexpr Campo C04{tcStr, "C04", "xFant", 1, 60, 0, "Razão social ou Nome"};
constexpr Campo C06{tcStr, "C06", "xLgr", 2, 60, 1, "Logradouro"};
constexpr Campo C07{tcStr, "C07", "nro", 1, 60, 1, "Número do Logradouro"};
constexpr Campo C08{tcStr, "C08", "xCpl", 1, 60, 0, "Complemento"};
constexpr Campo C09{tcStr, "C09", "xBairro", 2, 60, 1, "Bairro"};
constexpr Campo C10{tcStr, "C10", "xMun", 2, 60, 1, "Nome do município"};
constexpr Campo C11{tcInt, "C11", "CEP", 8, 8, 1, "CEP"};
// Uses tcStrOrig where the other texts use tcStr, because the registration is written with its
// padding blanks.
constexpr Campo C12{tcStrOrig, "C12", "IE", 2, 14, 1, "Inscrição Estadual"};
constexpr Campo C13{tcStr, "C13", "IM", 1, 15, 0, "Inscrição Municipal"};
constexpr Campo W11{tcDe2, "W11", "vCFe", 1, 15, 1, "Valor Total do CF-e"};

}  // namespace campos_canc

namespace cc = campos_canc;

TCFeCancW::TCFeCancW(TCFeCanc& AOwner) : CFeCanc(AOwner) {
  Gerador.IgnorarTagNivel = "|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|";
}

std::string TCFeCancW::ObterNomeArquivo() const {
  // Just the digits of the key are used, so an ID of "CFe35" would give "35-can-cfe.xml"; an empty
  // ID leaves the bare suffix.
  return qv::text::SoDigitos(CFeCanc.infCFe.ID) + "-can-cfe.xml";
}

bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao) {
  const bool completo = !ApenasTagsAplicacao;
  const canc::TInfCFe& inf = CFeCanc.infCFe;
  // Emptied first so that a second run on the same writer does not add to the earlier text.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.LayoutArquivoTXT.clear();
  Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
  Gerador.wGrupo("CFeCanc");
  std::string atributos = "infCFe";
  // The schema wants the key with its "CFe" prefix; the model keeps the bare digits.
  if (completo) atributos += " versao=\"" + comum::Versao2(inf.versao) + "\" Id=\"CFe" + inf.ID + "\"";
  // Present in both layouts, since even a request must name the sale it cancels. The key goes out
  // as the model holds it, with no prefix added.
  atributos += " chCanc=\"" + inf.chCanc + "\"";
  Gerador.wGrupo(atributos, "A01");
  if (completo) {
    comum::W(Gerador, cc::A07, dfe::Data(inf.dEmi()));
    comum::W(Gerador, cc::A08, dfe::Data(inf.hEmi()));
  }
  GerarIde(completo);
  GerarEmit(completo);

  Gerador.wGrupo("dest", "E01");
  // In a request, the buyer's document is written just for versions below 0.07: at 0.06 it
  // appears, at 0.07 dest stays an empty group. The complete layout has it at any version.
  if (inf.versao < comum::Centesimos(7) || completo) Gerador.wCampoCNPJCPF("E02", "E03", CFeCanc.Dest.CNPJCPF, false);
  Gerador.wGrupo("/dest");

  Gerador.wGrupo("total", "W01");
  if (completo) comum::W(Gerador, cc::W11, CFeCanc.Total.vCFe);
  Gerador.wGrupo("/total");

  const TobsFiscoCollection& obs = CFeCanc.InfAdic.obsFisco;
  if (obs.Count() > 0) {
    Gerador.wGrupo("infAdic", "Z01");
    // A request with observations still opens and closes infAdic, but leaves it empty.
    if (completo)
      comum::GerarObsFisco(Gerador, obs, {"Z03", inf.versao >= comum::Centesimos(8) ? "ZA02" : "Z04", "Z04", "Z05"});
    Gerador.wGrupo("/infAdic");
  }
  Gerador.wGrupo("/infCFe");

  TSignature& s = CFeCanc.signature;
  // A partly filled signature is neither assinada nor semNada: with a digest but no certificate,
  // it is written under taSempre alone.
  const bool assinada = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
  const bool semNada = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
  const TpcnTagAssinatura quando = Opcoes.GerarTagAssinatura;
  if (quando == taSempre || (quando == taSomenteSeAssinada && assinada) ||
      (quando == taSomenteParaNaoAssinada && semNada)) {
    // Points the signature at the Id attribute of infCFe, hence the same "CFe" prefix. As s is a
    // reference, the URI is changed in the model too.
    s.URI = "#CFe" + qv::text::SoDigitos(inf.ID);
    comum::GerarAssinatura(Gerador, s);
  }
  Gerador.wGrupo("/CFeCanc");
  // False means at least one alert; the text is complete either way.
  return Gerador.ListaDeAlertas.empty();
}

// A request carries just CNPJ, signAC and numeroCaixa here; the remaining fields belong to the
// complete layout.
void TCFeCancW::GerarIde(bool completo) {
  const canc::Tide& ide = CFeCanc.ide;
  Gerador.wGrupo("ide", "B01");
  if (completo) {
    comum::W(Gerador, cc::B02, ide.cUF);
    // The tag is already written by now, so an unknown state code stays in the text and merely
    // adds an alert.
    if (!DFeUtil::ValidarCodigoUF(ide.cUF)) Gerador.wAlerta(cc::B02.id, cc::B02.tag, cc::B02.descricao, "Conteúdo inválido");
    comum::W(Gerador, cc::B03, ide.cNF);
    comum::W(Gerador, cc::B04, ide.modelo);
    comum::W(Gerador, cc::B05, ide.nserieSAT);
    comum::W(Gerador, cc::B06, ide.nCFe);
    comum::W(Gerador, cc::B07, dfe::Data(ide.dEmi()));
    comum::W(Gerador, cc::B08, dfe::Data(ide.hEmi()));
    comum::W(Gerador, cc::B09, ide.cDV);
  }
  Gerador.wCampoCNPJCPF("B10", "B10", ide.CNPJ);
  comum::W(Gerador, cc::B11, ide.signAC);
  if (completo) comum::W(Gerador, cc::B12, ide.assinaturaQRCODE);
  comum::W(Gerador, cc::B13, ide.numeroCaixa);
  Gerador.wGrupo("/ide");
}

void TCFeCancW::GerarEmit(bool completo) {
  const canc::TEmit& e = CFeCanc.Emit;
  Gerador.wGrupo("emit", "C01");
  // In a request emit is an empty group: the issuer's data are left out, but the group itself is
  // kept.
  if (completo) {
    Gerador.wCampoCNPJCPF("C02", "C02", e.CNPJ);
    comum::W(Gerador, cc::C03, e.xNome);
    comum::W(Gerador, cc::C04, e.xFant);
    Gerador.wGrupo("enderEmit", "C05");
    comum::W(Gerador, cc::C06, e.EnderEmit.xLgr);
    comum::W(Gerador, cc::C07, DFeUtil::FormatarNroEndereco(Opcoes.AjustarTagNro, qv::text::Apara(e.EnderEmit.nro)));
    comum::W(Gerador, cc::C08, e.EnderEmit.xCpl);
    comum::W(Gerador, cc::C09, e.EnderEmit.xBairro);
    comum::W(Gerador, cc::C10, e.EnderEmit.xMun);
    comum::W(Gerador, cc::C11, e.EnderEmit.CEP);
    Gerador.wGrupo("/enderEmit");
    // The blanks that pad the registration are part of the field: nothing may trim them.
    comum::W(Gerador, cc::C12, comum::IEComBrancos(qv::text::Apara(e.IE)), false);
    comum::W(Gerador, cc::C13, e.IM);
  }
  Gerador.wGrupo("/emit");
}

// The cancellation writes its XML through this writer; kept beside it, so that the model needs nothing of
// it.
std::string TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
  TCFeCancW escritor(*this);
  // These four settings are all that is copied. The writer's own Opcoes, which rule the address
  // number and the signature tag, keep their defaults.
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.GerarXml(ApenasTagsAplicacao);
  // From here on AsXMLString returns this text, even when it is the short request, until the model
  // is cleared, read or generated again.
  FXMLOriginal = escritor.Gerador.ArquivoFormatoXML;
  return FXMLOriginal;
}

}  // namespace sat
