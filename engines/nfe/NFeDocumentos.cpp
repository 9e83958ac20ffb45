// The component's answers its notes ask for: its NF-e settings, whether a version, model and state are an
// authorisation, a layout's schema file, and the QR code's URL. The notes ask them and the component holds
// the notes, so these stand below both.
#include "engines/nfe/MotorNFe.h"

#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <openssl/sha.h>

#include <cmath>
#include <cstdio>

namespace nfe {

namespace detail_nfe_documentos {

// The flag is inverted on its way to Hex, whose second argument asks for the opposite case.
std::string ZnHex(std::string_view s, bool minusculas) { return qv::text::Hex(s, !minusculas); }

// Hashes the raw bytes of the text and spells the 20-byte digest as 40 hexadecimal digits, with
// the lowercase flag off whatever the state.
std::string ZnSha1Hex(const std::string& s) {
  unsigned char md[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(s.data()), s.size(), md);
  return ZnHex(std::string_view(reinterpret_cast<const char*>(md), sizeof md), false);
}

// Two decimals, half away from zero, with a point.
std::string ZnValor2(Currency v) {
  // Raw counts ten-thousandths, so dividing the rounded value by 100 leaves whole cents: 12.345
  // rounds to 12.35, raw 123500, and gives 1235.
  const long long centavos = v.Arredonda(2).Raw() / 100;
  // The sign is printed apart from the digits because integer division would lose it below one
  // unit: -50 cents has a whole part of 0 and must still read "-0.50".
  const long long a = centavos < 0 ? -centavos : centavos;
  char b[64];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", centavos < 0 ? "-" : "", a / 100, a % 100);
  return b;
}

std::string ZnVersaoTexto(double v) { return qv::text::NumeroFixo(v, 2); }

int ZnNumeroOuZero(const std::string& s) {
  const std::string t = std::string(qv::text::Apara(s));
  // Nine digits at most always fit an int. Longer, empty or non-numeric text becomes 0, which the
  // QR code's caller takes as not configured.
  if (t.empty() || t.size() > 9 || !DFeUtil::EhNumero(t)) return 0;
  return qv::text::LeInteiro<int>(t).value_or(0);
}

}  // namespace detail_nfe_documentos

using namespace detail_nfe_documentos;

// Narrows the base component's settings to the NF-e type. The cast is unchecked, so the object
// held by the base must really be a TConfiguracoesNFe.
TConfiguracoesNFe& TMotorNFe::Configuracoes() { return static_cast<TConfiguracoesNFe&>(TMotorDFe::Configuracoes()); }

bool TMotorNFe::EhAutorizacao(double AVersao, int AModelo, int AUFCodigo) {
  // Versions are doubles and 3.10 has no exact binary form, hence the tolerance instead of an
  // equality test.
  const bool v310 = std::fabs(AVersao - 3.10) < 0.001;
  // The state matters only for model 65 in version 3.10; with 4.00 the same state gets true from
  // the line below.
  if (AModelo == 65 && v310) return AUFCodigo != 13;
  return v310 || std::fabs(AVersao - 4.00) < 0.001;
}

// Goes from layout to service to schema name, and returns an empty path when the service has no
// schema name.
std::string TMotorNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
  if (nome.empty()) return {};
  std::string arquivo;
  LocalizarArquivoSchema(nome, VersaoServico, arquivo);
  return arquivo;
}

// Builds folder, event code, optional model and version into a path without looking at the disk:
// schEnvCCe at version 1 in folder "s" gives "s/e110110_v1.00.xsd".
std::string TMotorNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) {
  if (VersaoServico == 0) return {};
  const char* radical = "";
  switch (ASchemaEventoNFe) {
    case TSchemaNFe::schEnvCCe:
      radical = "e110110";
      break;
    case TSchemaNFe::schcancNFe:
      radical = "e110111";
      break;
    case TSchemaNFe::schCancSubst:
      radical = "e110112";
      break;
    case TSchemaNFe::schEnvEPEC:
      radical = "e110140";
      break;
    case TSchemaNFe::schPedProrrog1:
      radical = "e111500";
      break;
    case TSchemaNFe::schPedProrrog2:
      radical = "e111501";
      break;
    case TSchemaNFe::schCanPedProrrog1:
      radical = "e111502";
      break;
    case TSchemaNFe::schCanPedProrrog2:
      radical = "e111503";
      break;
    case TSchemaNFe::schManifDestConfirmacao:
      radical = "e210200";
      break;
    case TSchemaNFe::schManifDestCiencia:
      radical = "e210210";
      break;
    case TSchemaNFe::schManifDestDesconhecimento:
      radical = "e210220";
      break;
    case TSchemaNFe::schManifDestOperNaoRealizada:
      radical = "e210240";
      break;
    case TSchemaNFe::schCompEntrega:
      radical = "e110130";
      break;
    case TSchemaNFe::schCancCompEntrega:
      radical = "e110131";
      break;
    case TSchemaNFe::schAtorInteressadoNFe:
      radical = "e110150";
      break;
    case TSchemaNFe::schInsucessoEntregaNFe:
      radical = "e110192";
      break;
    case TSchemaNFe::schCancInsucessoEntregaNFe:
      radical = "e110193";
      break;
    default:
      break;
  }
  // The IBS/CBS events' schemas are named by their codes, as the conversion table has them.
  std::string porTabela;
  // This relies on the declaration order of TSchemaNFe: an event declared before this enumerator
  // needs its own case above.
  if (*radical == '\0' && ASchemaEventoNFe >= TSchemaNFe::schPagamentoIntegralIbsCbs) {
    porTabela = dfeConversaoNFe::SchemaEventoToStr(ASchemaEventoNFe);
    // radical now points into porTabela, which is declared outside this block so that the pointer
    // stays valid until the return.
    radical = porTabela.c_str();
  }
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  const std::string modelo = ASchemaEventoNFe == TSchemaNFe::schEnvEPEC ? GetNomeModeloDFe() : std::string{};
  return pasta + radical + modelo + "_v" + ZnVersaoTexto(VersaoServico) + ".xsd";
}

std::string TMotorNFe::GetURLQRCode(int CUF, TpcnTipoAmbiente ATipoAmbiente, const std::string& AChaveNFe,
                                   const std::string& DestCNPJCPF, dfe::TDateTime DataHoraEmissao,
                                   Currency ValorTotalNF, Currency ValorTotalICMS, const std::string& DigestValue,
                                   double VersaoNFe) const {
  // The settings and the URL lookup are reached through non-const methods, while this query is
  // offered as const.
  auto& self = *const_cast<TMotorNFe*>(this);
  TConfiguracoesNFe& conf = self.Configuracoes();
  const std::string csc = conf.Geral().CSC();
  const int idCSC = ZnNumeroOuZero(conf.Geral().IdCSC());
  // A QR code is only as good as its token: never make one without it.
  if (csc.empty() || idCSC == 0)
    throw ENFeException("CSC e IdCSC da NFC-e não configurados: não é possível gerar o QR Code");

  // The adjusted version, not the configured one, decides the URL looked up, the padding of the
  // token ID and the layout of the parameters.
  const TpcnVersaoQrCode q = AjustarVersaoQRCode(conf.Geral().VersaoQrCode, VersaoNFe);
  const std::string uf = dfeAuxiliar::CodigoParaUF(CUF);
  const std::string url = self.LerURLDeParams("NFCe", uf, ATipoAmbiente, "URL-QRCode", VersaoQrCodeToDbl(q));
  const std::string chave = qv::text::CaracteresChave(AChaveNFe);
  const std::string dest = std::string(qv::text::Apara(DestCNPJCPF));
  // These states take the date and digest in lowercase hexadecimal. Both go into the hashed text,
  // so the case also changes the hash.
  const bool minusculas = CUF == 35 || CUF == 41 || CUF == 50;
  const std::string dataHora = dfeAuxiliar::DataHoraComFuso(DataHoraEmissao, uf, conf.WebServices().TimeZoneConf);
  const std::string h1 = ZnHex(dataHora, minusculas);
  // The digest's text is encoded character by character as it stands, not decoded first.
  const std::string h2 = ZnHex(DigestValue, minusculas);
  const std::string amb = ATipoAmbiente == taProducao ? "1" : "2";
  char id[16];
  // Before veqr200 the token ID is padded to six digits, so 1 becomes "000001"; from then on it is
  // plain "1". The same text is hashed and sent.
  if (q < veqr200)
    std::snprintf(id, sizeof id, "%06d", idCSC);
  else
    std::snprintf(id, sizeof id, "%d", idCSC);
  const std::string v1 = ZnValor2(ValorTotalNF);
  const std::string v2 = ZnValor2(ValorTotalICMS);

  std::string p;
  if (q < veqr200) {
    p = "chNFe=" + chave + "&nVersao=100&tpAmb=" + amb + (dest.empty() ? "" : "&cDest=" + dest) + "&dhEmi=" + h1 +
        "&vNF=" + v1 + "&vICMS=" + v2 + "&digVal=" + h2 + "&cIdToken=";
  } else {
    p = chave + "|2|" + amb + "|";
    // The 35th character of the access key is the emission type, and 9 marks offline issue, which
    // adds the day, total and digest. The size test keeps a short key from being read past its
    // end.
    if (chave.size() >= 35 && chave[34] == '9') {
      char dia[8];
      std::snprintf(dia, sizeof dia, "%02d", dfe::DecodeDateTime(DataHoraEmissao).dia);
      p += std::string(dia) + "|" + v1 + "|" + h2 + "|";
    }
  }
  // The CSC enters only the hash and never the URL. p already ends in "&cIdToken=" or "|", so the
  // ID follows directly, and the URL must repeat p and id exactly as hashed.
  const std::string hash = ZnSha1Hex(p + id + csc);
  if (q < veqr200) return url + (url.find('?') == std::string::npos ? "?" : "&") + p + id + "&cHashQRCode=" + hash;
  // The configured address may already carry "?p=", in which case it isn't added again.
  return url + (url.find("?p=") == std::string::npos ? "?p=" : "") + p + id + "|" + hash;
}

// Takes the arguments from the note, preferring a foreign buyer's ID to the CNPJ or CPF. The
// digest comes from the note's signature, so the note has to be signed beforehand.
std::string TMotorNFe::GetURLQRCode(const TNFe& ANFe) const {
  const std::string dest = !qv::text::Apara(ANFe.Dest.idEstrangeiro).empty()
                               ? std::string(qv::text::Apara(ANFe.Dest.idEstrangeiro))
                               : qv::text::SemMascaraDocumento(ANFe.Dest.CNPJCPF);
  return GetURLQRCode(ANFe.Ide.cUF, ANFe.Ide.tpAmb, ANFe.infNFe.ID, dest, ANFe.Ide.dEmi, ANFe.Total.ICMSTot.vNF,
                      ANFe.Total.ICMSTot.vICMS, ANFe.signature().DigestValue, ANFe.infNFe.Versao);
}

TpcnVersaoQrCode TMotorNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, double AVersaoXML) {
  // Layouts from 4.00 up get at least veqr100, by enumerator order; older ones get veqr000
  // whatever is configured, and so the "&"-separated form.
  if (AVersaoXML >= 4.0 - 0.001) return std::max(AVersaoQRCode, veqr100);
  return veqr000;
}

}  // namespace nfe
