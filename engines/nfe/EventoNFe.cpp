/*
 * Turns a list of NF-e events into one batch XML, and fills the same list from stored XML or from
 * an INI text. When writing, GerarXML settles the Id and author of each event and hands the batch
 * writer two callbacks, one for the detail that depends on the event type and one for the
 * signature. They share one generator, whose alert list decides the result, so bad data is
 * reported without stopping the output. Reading XML adds to the list, while reading an INI empties
 * it first. A signature must be filled in before GerarXML runs to appear in the text.
 */
#include "engines/nfe/EventoNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeEventIni.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>

namespace nfe {

namespace detail_eventonfe {

constexpr const char* kNamespace = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
constexpr const char* kCondicaoAtorInteressado =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
    "evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";
constexpr const char* kInvalido = "Conteúdo inválido";

// Parses the leading digits and falls back to 0 instead of throwing: "110110" gives 110110, while
// an empty text or a number too large for 64 bits gives 0. GerarXML relies on this, since
// TipoEvento() returns an empty text for a type it cannot convert.
std::int64_t Numero(const std::string& s) {
  std::int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() ? v : 0;
}

// GerarXML asks this twice: to take the full 14-character field of the key as author, and to keep
// the CPF series rule from shortening it.
bool Manifestacao(TpcnTpEvento t) {
  return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
         t == teManifDestOperNaoRealizada;
}

// The recipient's IBS/CBS events (2111xx): their author is the buyer, never the key's issuer.
bool DoDestinatarioIbsCbs(TpcnTpEvento t) {
  // The issuer's IBS/CBS events are left out on purpose, so the CPF series rule in GerarXML still
  // applies to them. A new IBS/CBS type needs a decision both here and in doEmitente of
  // GerarDetalheIbsCbs.
  return t == teApropriacaoCredPres || t == teConsumoPessoal || t == tePerecimentoAdquirente ||
         t == teAceiteDebitoCredito || t == teImobilizacaoItem;
}

}  // namespace detail_eventonfe

namespace de = detail_eventonfe;

// The signature object exists from construction on, so signature() can dereference the pointer
// without a check, even for an unsigned event.
TInfEventoCollectionItem::TInfEventoCollectionItem() : FSignature(std::make_unique<TSignature>()) {}
// Defined here because the header only forward-declares TSignature, and unique_ptr needs the
// complete type to delete it.
TInfEventoCollectionItem::~TInfEventoCollectionItem() = default;

TEventoNFe::TEventoNFe() : FGerador(std::make_unique<TGerador>()) {}
// Kept out of the header for the same reason as the item's destructor: TGerador is complete only
// here.
TEventoNFe::~TEventoNFe() = default;

// The offset depends on the state given in UF as well as on the configured time zone, so callers
// must pass the state where the event's time applies, not just any state.
std::string TEventoNFe::DataHora(dfe::TDateTime valor, const std::string& UF) const {
  return dfeAuxiliar::DataHoraComFuso(valor, UF, dfeAuxiliar::ObterTimeZoneConf());
}

bool TEventoNFe::GerarXML() {
  TGerador& g = *FGerador;
  // Text and alerts of an earlier run must go first. Old text would precede the new batch, and one
  // old alert would make the result false.
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  dfe::DfeEventBatch lote(dfe::NFeKind, dfe::kEventoLayoutNFe, g);
  lote.AbrirLote(Versao, idLote);

  for (int i = 0; i < Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = Evento[i];
    TInfEvento& e = item.InfEvento;
    const std::string chave = qv::text::CaracteresChave(e.chNFe);
    // In the 44-digit key, the state (2), year and month (4) and CNPJ (14) come before the model,
    // so it sits at offset 20. A key shorter than 22 characters gives an empty model, which
    // GerarDetalhe treats as not "55".
    const std::string modelo = chave.size() >= 22 ? chave.substr(20, 2) : std::string();
    // Stored in the event itself, not only in the XML, so the caller can read it after the run. It
    // is built from the type, the key and the sequence number, so changing one of them later
    // requires another run.
    e.id = dfe::DfeEventId(dfe::NFeKind, 0, e.TipoEvento(), chave, e.nSeqEvento);

    // An author set by the caller wins over the one in the key. The mask is removed first because
    // the tests below count characters.
    std::string autor = qv::text::SemMascaraDocumento(e.CNPJ);
    if (autor.empty()) {
      // With no author given, the key supplies it. For a manifest, a result cut to 11 characters
      // is replaced by the whole field: offset 6 skips the state and the year and month, and 14 is
      // the field's width.
      autor = DFeUtil::ExtrairCNPJCPFChaveAcesso(chave);
      // The recipient of a manifest is never the issuer: the key's document field is its CNPJ.
      if (de::Manifestacao(e.tpEvento) && autor.size() == 11 && chave.size() == 44) autor = chave.substr(6, 14);
    }
    // This also applies to an author given by the caller, not just to one taken from the key. An
    // 11-character CPF skips the block and stays as it is.
    if (autor.size() == 14) {
      // A CPF fills the 14-character field of the key with three leading zeros. With series 920,
      // "00012345678901" loses its first 3 characters and becomes the 11-character "12345678901".
      const std::int64_t serie = DFeUtil::ExtrairSerieChaveAcesso(chave);
      // Series 910 to 969 are those of issuers identified by CPF.
      if (serie >= 910 && serie <= 969 && !de::Manifestacao(e.tpEvento) && !de::DoDestinatarioIbsCbs(e.tpEvento))
        autor = autor.substr(3);
    }

    // The organ falls back to the first two digits of the key when none was set, and its state
    // also fixes the offset of dhEvento. The version comes from the batch, not from the event's
    // versaoEvento.
    const dfe::DfeEventoComum comum{.id = e.id,
                                    .cOrgao = e.cOrgao(),
                                    .tpAmb = TpAmbToStr(e.tpAmb),
                                    .autor = autor,
                                    .chave = e.chNFe,
                                    .dhEvento = DataHora(e.dhEvento, dfeAuxiliar::CodigoParaUF(e.cOrgao())),
                                    .tpEvento = de::Numero(e.TipoEvento()),
                                    .nSeqEvento = e.nSeqEvento,
                                    .verEvento = Versao,
                                    .descEvento = e.DescEvento()};
    // Both callbacks write into the same generator as the batch writer, so their output lands at
    // the point where it calls them.
    lote.Evento(
        Versao, comum, [&] { GerarDetalhe(e, modelo); },
        [&] {
          TSignature& sig = item.signature();
          // An empty URI marks an event that was not signed; it goes out without a signature
          // block.
          if (sig.URI.empty()) return;
          // The signature builds its XML in a generator of its own, so the indent option has to be
          // copied before GerarXML and the finished text appended afterwards.
          sig.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
          sig.GerarXML();
          g.wTexto(sig.Gerador.ArquivoFormatoXML);
        });
  }
  lote.FecharLote();
  // The batch is complete at this point even when the answer is false; the caller decides whether
  // alerts prevent its use.
  return g.ListaDeAlertas.empty();
}

// Writes the part of an event that depends on its type. The order of the calls is the order of the
// elements in the XML, so fields cannot be moved freely. The texts such as "P20" are not part of
// the XML names; they identify the field, as in the calls to wAlerta.
void TEventoNFe::GerarDetalhe(TInfEvento& e, const std::string& modelo) {
  TGerador& g = *FGerador;
  const TDetEvento& d = e.detEvento;
  const std::string UFAutor = dfeAuxiliar::CodigoParaUF(d.cOrgaoAutor);
  // Opening fields shared by several event types. Without tpAutor, verAplic moves up one place and
  // takes the identifier P21 instead of P22.
  auto autorEVersao = [&](bool comTipo) {
    g.wCampo(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    if (comTipo) g.wCampo(tcStr, "P21", "tpAutor", 1, 1, 1, TipoAutorToStr(d.tpAutor));
    g.wCampo(tcStr, comTipo ? "P22" : "P21", "verAplic", 1, 20, 1, d.verAplic);
  };
  static constexpr dfe::DfeCampo kCNPJ{"P28", "CNPJ", tcStr, 14, 14, 1, "CNPJ(MF)"};
  static constexpr dfe::DfeCampo kCPF{"P29", "CPF", tcStr, 11, 11, 1, "CPF"};
  // The mask is removed before the length rules of 14 and 11 apply: "12.345.678/0001-95" has 18
  // characters, and 14 once stripped.
  auto documento = [&](const std::string& cnpjcpf) {
    dfe::regras::CNPJouCPF(g, kCNPJ, kCPF, qv::text::SemMascaraDocumento(cnpjcpf), de::kInvalido);
  };
  // A foreign recipient is recognised by its idEstrangeiro or by the state "EX". With "EX" and no
  // idEstrangeiro, that field is still the one written, never a CNPJ or CPF.
  auto identificacaoDest = [&]() {
    g.wCampo(tcStr, "P27", "UF", 2, 2, 1, d.dest.UF);
    if (!d.dest.idEstrangeiro.empty() || d.dest.UF == "EX")
      g.wCampo(tcStr, "P30", "idEstrangeiro", 5, 20, 1, d.dest.idEstrangeiro);
    else
      documento(d.dest.CNPJCPF);
  };

  switch (e.tpEvento) {
    case teCCe:
      g.wCampo(tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
      g.wCampo(tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
      break;
    case teCancelamento:
      g.wCampo(tcStr, "HP20", "nProt", 15, 15, 1, d.nProt);
      g.wCampo(tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
      break;
    // Of the four manifest types, only this one has a case here, because it has a justification to
    // carry.
    case teManifDestOperNaoRealizada:
      g.wCampo(tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
      break;
    case teCancSubst:
      g.wCampo(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
      // The author type is fixed at 1 here; d.tpAutor is not consulted for this event.
      g.wCampo(tcInt, "HP21", "tpAutor", 1, 1, 1, 1);
      g.wCampo(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
      g.wCampo(tcStr, "HP23", "nProt", 15, 15, 1, d.nProt);
      g.wCampo(tcStr, "HP30", "xJust", 15, 255, 1, d.xJust);
      g.wCampo(tcStr, "HP31", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe");
      // The field rule above covers the length of 44 only. A key of the right length may still
      // fail ValidarChave, and then an alert is added while the event stays in the text.
      if (!DFeUtil::ValidarChave(d.chNFeRef))
        g.wAlerta("HP31", "chNFeRef", "Chave do DFe", "Chave de NFe Referenciada inválida");
      break;
    case teEPECNFe:
      autorEVersao(true);
      g.wCampo(tcStr, "P23", "dhEmi", 1, 50, 1, DataHora(d.dhEmi, UFAutor));
      g.wCampo(tcStr, "P24", "tpNF", 1, 1, 1, tpNFToStr(d.tpNF));
      g.wCampo(tcStr, "P25", "IE", 2, 14, 1, d.IE);
      // Model 55 always gets a dest group, with the three totals inside it. Other models write the
      // recipient only when it is identified, put vNF and vICMS after the group and leave out vST.
      if (modelo == "55") {
        g.wGrupo("dest");
        identificacaoDest();
        if (!d.dest.IE.empty()) g.wCampo(tcStr, "P31", "IE", 2, 14, 1, d.dest.IE);
        g.wCampo(tcDe2, "P32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
        g.wCampo(tcDe2, "P33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
        g.wCampo(tcDe2, "P34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária");
        g.wGrupo("/dest");
      } else {
        // A state alone does not identify a recipient; a document or a foreign id is needed too,
        // otherwise no group is opened.
        if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty())) {
          g.wGrupo("dest");
          identificacaoDest();
          g.wGrupo("/dest");
        }
        g.wCampo(tcDe2, "P32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
        g.wCampo(tcDe2, "P33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
      }
      break;
    case tePedProrrog1:
    case tePedProrrog2:
      g.wCampo(tcStr, "P19", "nProt", 15, 15, 1, d.nProt);
      for (int i = 0; i < d.itemPedido.Count(); ++i) {
        // The attribute travels in the opening text, as in itemPedido numItem="3", while the
        // closing call takes the bare name.
        g.wGrupo("itemPedido numItem=\"" + std::to_string(d.itemPedido[i].numItem) + "\"");
        g.wCampo(tcDe2, "P22", "qtdeItem", 1, 15, 1, d.itemPedido[i].qtdeItem, "***");
        g.wGrupo("/itemPedido");
      }
      break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
      // 54 characters is the length of an event Id: "ID", 6 digits of type, 44 of key and 2 of
      // sequence.
      g.wCampo(tcStr, "P19", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
      g.wCampo(tcStr, "P20", "nProt", 15, 15, 1, d.nProt);
      break;
    case teComprEntregaNFe:
      autorEVersao(true);
      g.wCampo(tcStr, "P30", "dhEntrega", 25, 25, 1, DataHora(d.dhEntrega, UFAutor), "Data de emissão");
      g.wCampo(tcStr, "P31", "nDoc", 2, 20, 1, d.nDoc);
      g.wCampo(tcStr, "P32", "xNome", 2, 60, 1, d.xNome);
      // Six decimals explain the two limits: "-23.550520" has 10 characters, while a longitude can
      // have one more whole digit, as "-146.633308" with 11.
      g.wCampo(tcDe6, "P33", "latGPS", 1, 10, 0, d.latGPS);
      g.wCampo(tcDe6, "P34", "longGPS", 1, 11, 0, d.longGPS);
      // 28 characters is the Base64 length of a 20-byte digest.
      g.wCampo(tcStr, "P35", "hashComprovante", 28, 28, 1, d.hashComprovante);
      g.wCampo(tcStr, "P36", "dhHashComprovante", 25, 25, 1, DataHora(d.dhHashComprovante, UFAutor), "Data de emissão");
      break;
    case teCancComprEntregaNFe:
      autorEVersao(true);
      g.wCampo(tcStr, "P23", "nProtEvento", 15, 15, 1, d.nProtEvento);
      break;
    case teAtorInteressadoNFe:
      autorEVersao(true);
      // Each entry gets its own autXML group, and an empty list writes none.
      for (int i = 0; i < d.autXML.Count(); ++i) {
        g.wGrupo("autXML");
        g.wCampoCNPJCPF("P24", "P25", d.autXML[i].CNPJCPF, true, true);
        g.wGrupo("/autXML");
      }
      g.wCampo(tcStr, "P26", "tpAutorizacao", 1, 1, 1, AutorizacaoToStr(d.tpAutorizacao));
      if (d.tpAutorizacao == TAutorizacao::taPermite)
        // The schema takes only this exact text, accents included, so it skips the writer's filter.
        g.wCampo(tcStr, "P27", "xCondUso", 1, 255, 1, de::kCondicaoAtorInteressado, "", false);
      break;
    case teInsucessoEntregaNFe:
      autorEVersao(false);
      // Unlike the delivery receipt, this event takes the offset from d.UF and not from the
      // author's organ, so d.UF must be filled in.
      g.wCampo(tcStr, "P30", "dhTentativaEntrega", 25, 25, 1, DataHora(d.dhTentativaEntrega, d.UF), "Data de emissão");
      g.wCampo(tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa);
      g.wCampo(tcStr, "P32", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo));
      // The free text accompanies only the "other" reason; with another reason a filled
      // xJustMotivo is ignored.
      if (d.tpMotivo == TtpMotivo::tmOutro) g.wCampo(tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
      g.wCampo(tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
      g.wCampo(tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
      g.wCampo(tcStr, "P36", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
      // A zero date means none was given. It is passed as empty text because formatting it would
      // produce a real-looking date.
      g.wCampo(tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
               d.dhHashTentativaEntrega == 0 ? std::string() : DataHora(d.dhHashTentativaEntrega, d.UF),
               "Data de emissão");
      break;
    case teCancInsucessoEntregaNFe:
      autorEVersao(false);
      g.wCampo(tcStr, "P22", "nProtEvento", 15, 15, 1, d.nProtEvento);
      break;
    default:
      // A type with neither a case above nor an IBS/CBS layout writes no detail and raises no
      // alert here.
      if (EventoIbsCbs(e.tpEvento)) GerarDetalheIbsCbs(e);
      break;
  }
}

// Writes the author fields, then one of two shapes: a single indicator with an early return, or a
// group for each item. It is called only for types accepted by EventoIbsCbs, and the last arm of
// the layout choice depends on that.
void TEventoNFe::GerarDetalheIbsCbs(const TInfEvento& e) {
  TGerador& g = *FGerador;
  const TDetEvento& d = e.detEvento;
  const TpcnTpEvento t = e.tpEvento;
  // These three come from the supplier and give tpAutor "1"; the others give "2", except personal
  // use, which takes the value set in the event.
  const bool doEmitente = t == tePagamentoIntegralIbsCbs || t == tePerecimentoFornecedor ||
                          t == teFornecimentoNaoRealizado;
  // The personal use is the recipient's, or the issuer's when the note is an import's.
  const std::string tpAutor = t == teConsumoPessoal ? TipoAutorToStr(d.tpAutor) : doEmitente ? "1" : "2";
  g.wCampo(tcInt, "P20", "cOrgaoAutor", 2, 2, 1, d.cOrgaoAutor);
  g.wCampo(tcStr, "P21", "tpAutor", 1, 1, 1, tpAutor);
  g.wCampo(tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
  if (t == tePagamentoIntegralIbsCbs) {
    g.wCampo(tcInt, "P23", "indQuitacao", 1, 1, 1, d.indQuitacao);
    // Any value but 1 is still written and only adds an alert.
    if (d.indQuitacao != 1) g.wAlerta("P23", "indQuitacao", "Quitação", "Informe 1: a operação foi paga por inteiro");
    return;
  }
  if (t == teAceiteDebitoCredito) {
    g.wCampo(tcInt, "P23", "indAceitacao", 1, 1, 1, d.indAceitacao);
    if (d.indAceitacao != 0 && d.indAceitacao != 1)
      g.wAlerta("P23", "indAceitacao", "Aceite", "Informe 1 (aceite) ou 0 (não aceite)");
    return;
  }
  struct Leiaute {
    const char* grupo;
    const char* quantidade;  // the stock group's quantity and unit fields, by their common suffix
  };
  // The layout turns a type into element names: teConsumoPessoal gives the group gConsumo with
  // qConsumo and uConsumo. The credit event has a null suffix, which must never reach the stock
  // fields below. The last arm takes whatever is left, such as both loss-in-transport events, so a
  // new type needs its own arm before it.
  const Leiaute l = t == teApropriacaoCredPres     ? Leiaute{"gCredPres", nullptr}
                    : t == teConsumoPessoal        ? Leiaute{"gConsumo", "Consumo"}
                    : t == teImobilizacaoItem      ? Leiaute{"gImobilizacao", "Imobilizado"}
                    : t == teFornecimentoNaoRealizado ? Leiaute{"gItemNaoFornecido", "NaoFornecida"}
                                                   : Leiaute{"gPerecimento", "Perecimento"};
  // Both ends are checked: 0 or 991 items add an alert, while 1 and 990 pass. Writing goes on
  // either way, and an empty list leaves only the author fields.
  if (d.itensIbsCbs.Count() == 0 || d.itensIbsCbs.Count() > 990)
    g.wAlerta("P23", l.grupo, "Itens do evento", "Informe de 1 a 990 itens da nota");
  // Writes one tax's credit, or nothing when it has no code. An item may therefore carry IBS, CBS
  // or both; the test after the two calls adds an alert when it has neither.
  auto credito = [&](const char* esfera, const TItemEventoIbsCbs::CreditoPresumido& c) {
    if (c.cCredPres.empty()) return;
    g.wGrupo(esfera);
    g.wCampo(tcStr, "P27", "cCredPres", 2, 2, 1, c.cCredPres);
    g.wCampo(tcDe4, "P28", "pCredPres", 1, 8, 1, c.pCredPres);
    g.wCampo(tcDe2, "P29", "vCredPres", 1, 16, 1, c.vCredPres);
    g.wGrupo(std::string("/") + esfera);
  };
  for (int i = 0; i < d.itensIbsCbs.Count(); ++i) {
    const TItemEventoIbsCbs& it = d.itensIbsCbs[i];
    // The item number is an attribute of the opening text only; the closing call at the end of the
    // loop uses the bare group name.
    g.wGrupo(std::string(l.grupo) + " nItem=\"" + std::to_string(it.nItem) + "\"");
    if (it.nItem < 1 || it.nItem > 990) g.wAlerta("P24", "nItem", "Item", "Número de item inválido");
    // The credit event writes a base and credits and has no stock group. This test also keeps the
    // null suffix away from the string concatenation in the other branch.
    if (t == teApropriacaoCredPres) {
      g.wCampo(tcDe2, "P25", "vBC", 1, 16, 1, it.vBC);
      credito("gIBS", it.credIBS);
      credito("gCBS", it.credCBS);
      if (it.credIBS.cCredPres.empty() && it.credCBS.cCredPres.empty())
        g.wAlerta("P26", "gIBS", "Crédito presumido", "Informe o crédito presumido do IBS ou da CBS do item");
    } else {
      g.wCampo(tcDe2, "P25", "vIBS", 1, 16, 1, it.vIBS);
      g.wCampo(tcDe2, "P26", "vCBS", 1, 16, 1, it.vCBS);
      g.wGrupo("gControleEstoque");
      g.wCampo(tcDe4, "P28", std::string("q") + l.quantidade, 1, 16, 1, it.quantidade);
      g.wCampo(tcStr, "P29", std::string("u") + l.quantidade, 1, 6, 1, it.unidade);
      // The stock group repeats the names vIBS and vCBS with other amounts: these come from the
      // Estorno fields, those above from the item's own totals.
      if (t == tePerecimentoFornecedor) {
        g.wCampo(tcDe2, "P31", "vIBS", 1, 16, 1, it.vIBSEstorno);
        g.wCampo(tcDe2, "P32", "vCBS", 1, 16, 1, it.vCBSEstorno);
      }
      g.wGrupo("/gControleEstoque");
      // Only personal use points back to another document, by its key and the item number in it.
      if (t == teConsumoPessoal) {
        g.wGrupo("DFeReferenciado");
        g.wCampo(tcStr, "P31", "chaveAcesso", 44, 44, 1, it.chaveReferenciada);
        g.wCampo(tcInt, "P32", "nItem", 1, 3, 1, it.nItemReferenciado);
        g.wGrupo("/DFeReferenciado");
      }
    }
    g.wGrupo(std::string("/") + l.grupo);
  }
}

// Batches named after idLote can hold several events, as "7-cce.xml" for lot 7; the others take
// the key of the first event. The type comes from the argument and is not compared with the events
// in the list.
std::string TEventoNFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const {
  const std::string lote = std::to_string(idLote);
  // The count is tested first because an empty list has no first event to read.
  const std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chNFe : std::string();
  switch (tpEvento) {
    case teCCe: return lote + "-cce.xml";
    case teCancelamento:
    case teCancSubst: return lote + "-can-eve.xml";
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case teEPECNFe: return chave + "-ped-epec.xml";
    case tePedProrrog1:
    case tePedProrrog2: return chave + "-ped-prorr.xml";
    case teCanPedProrrog1:
    case teCanPedProrrog2: return chave + "-can-prorr.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  }
}

bool TEventoNFe::LerXML(const std::string& CaminhoArquivo) {
  const auto xml = qv::text::LeArquivo(CaminhoArquivo);
  // A missing file raises an exception, so a false answer from this method means that the text was
  // read but not recognised.
  if (!xml) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  return LerXMLFromString(*xml);
}

// Parses into a local reader and copies the result field by field into a new item. Earlier items
// stay, so several stored events can be loaded one after another. A detail field added to the
// reader also needs a line here, or it is lost with the local object.
bool TEventoNFe::LerXMLFromString(const std::string& AXML) {
  TRetEventoNFe ret;
  ret.Leitor().Arquivo = AXML;
  const bool ok = ret.LerXml();

  TInfEventoCollectionItem& item = Evento.New();
  item.XML = AXML;
  TInfEvento& e = item.InfEvento;
  const TInfEvento& r = ret.InfEvento;
  e.id = r.id;
  // The getter is used, so an organ missing from the text is passed on as the one derived from the
  // key.
  e.SetcOrgao(r.cOrgao());
  e.tpAmb = r.tpAmb;
  e.CNPJ = r.CNPJ;
  e.chNFe = r.chNFe;
  e.dhEvento = r.dhEvento;
  e.tpEvento = r.tpEvento;
  e.nSeqEvento = r.nSeqEvento;
  e.versaoEvento = r.versaoEvento;

  TDetEvento& d = e.detEvento;
  const TDetEvento& rd = r.detEvento;
  d.descEvento = rd.descEvento;
  d.xCorrecao = rd.xCorrecao;
  // An empty text becomes the standard correction letter condition, whatever the event type. It
  // does no harm to other types, since GerarDetalhe writes xCondUso from this field only for
  // teCCe.
  d.SetxCondUso(rd.xCondUso());
  d.nProt = rd.nProt;
  d.xJust = rd.xJust;
  d.chNFeRef = rd.chNFeRef;
  d.cOrgaoAutor = rd.cOrgaoAutor;
  d.tpAutor = rd.tpAutor;
  d.verAplic = rd.verAplic;
  d.dhEmi = rd.dhEmi;
  d.tpNF = rd.tpNF;
  d.IE = rd.IE;
  d.dest = rd.dest;
  d.vNF = rd.vNF;
  d.vICMS = rd.vICMS;
  d.vST = rd.vST;
  d.dhEntrega = rd.dhEntrega;
  d.nDoc = rd.nDoc;
  d.xNome = rd.xNome;
  d.latGPS = rd.latGPS;
  d.longGPS = rd.longGPS;
  d.hashComprovante = rd.hashComprovante;
  d.dhHashComprovante = rd.dhHashComprovante;
  d.nProtEvento = rd.nProtEvento;
  d.tpAutorizacao = rd.tpAutorizacao;
  if (rd.autXML.Count() > 0) d.autXML.New().CNPJCPF = rd.autXML[0].CNPJCPF;
  d.dhTentativaEntrega = rd.dhTentativaEntrega;
  d.nTentativa = rd.nTentativa;
  d.tpMotivo = rd.tpMotivo;
  d.xJustMotivo = rd.xJustMotivo;
  d.hashTentativaEntrega = rd.hashTentativaEntrega;
  d.dhHashTentativaEntrega = rd.dhHashTentativaEntrega;
  d.UF = rd.UF;

  item.signature().Assign(ret.signature());

  // An item holds one event, so only the first answer is taken. Without an answer, RetInfEvento
  // keeps its initial values.
  if (ret.retEvento.Count() > 0) {
    const TRetInfEvento& a = ret.retEvento[0].RetInfEvento;
    TRetInfEvento& b = item.RetInfEvento;
    b.Id = a.Id;
    b.tpAmb = a.tpAmb;
    b.verAplic = a.verAplic;
    b.cOrgao = a.cOrgao;
    b.cStat = a.cStat;
    b.xMotivo = a.xMotivo;
    b.chNFe = a.chNFe;
    b.tpEvento = a.tpEvento;
    b.xEvento = a.xEvento;
    b.nSeqEvento = a.nSeqEvento;
    b.cOrgaoAutor = a.cOrgaoAutor;
    b.CNPJDest = a.CNPJDest;
    b.emailDest = a.emailDest;
    b.dhRegEvento = a.dhRegEvento;
    b.nProt = a.nProt;
    b.XML = a.XML;
  }
  return ok;
}

// Builds one event for each one the INI reader reports. The shared fields are read first, then
// those of the type, with defaults for missing keys.
bool TEventoNFe::LerFromIni(const std::string& AIniString, bool CCe) {
  const dfe::DfeEventIni ini(AIniString);
  Evento.Clear();
  idLote = ini.IdLote();

  ini.Eventos(dfe::NFeKind, [&](const std::string& sec, const dfe::DfeEventoIniComum& c) {
    TInfEvento& e = Evento.New().InfEvento;
    e.chNFe = c.chave;
    e.SetcOrgao(c.cOrgao);
    e.CNPJ = c.CNPJ;
    e.dhEvento = c.dhEvento;
    bool ok = false;
    // With CCe set, the type in the text is ignored, and so are the fields that only other types
    // read below. Pass false to load a mixed batch.
    e.tpEvento = CCe ? teCCe : StrToTpEventoNFe(ok, c.tpEvento);
    e.nSeqEvento = c.nSeqEvento;
    e.versaoEvento = c.versaoEvento;

    TDetEvento& d = e.detEvento;
    // This type reads its own fields and returns early. Its recipient comes from the section DEST,
    // not from the section of the event.
    if (e.tpEvento == teEPECNFe) {
      d.cOrgaoAutor = static_cast<int>(ini.Inteiro(sec, "cOrgaoAutor", 0));
      d.tpAutor = StrToTipoAutor(ok, ini.Ler(sec, "tpAutor", "1"));
      d.verAplic = ini.Ler(sec, "verAplic", "1.0");
      d.dhEmi = ini.DataHora(sec, "dhEmi");
      d.tpNF = StrTotpNF(ok, ini.Ler(sec, "tpNF", "1"));
      d.IE = ini.Ler(sec, "IE");
      d.dest.UF = ini.Ler("DEST", "DestUF");
      d.dest.CNPJCPF = ini.Ler("DEST", "DestCNPJCPF");
      d.dest.IE = ini.Ler("DEST", "DestIE");
      d.vNF = Currency::FromDouble(ini.Decimal(sec, "vNF"));
      d.vICMS = Currency::FromDouble(ini.Decimal(sec, "vICMS"));
      d.vST = Currency::FromDouble(ini.Decimal(sec, "vST"));
      return;
    }
    d.xCorrecao = ini.Ler(sec, "xCorrecao");
    d.SetxCondUso(ini.Ler(sec, "xCondUso"));
    d.nProt = ini.Ler(sec, "nProt");
    d.xJust = ini.Ler(sec, "xJust");
    // Read for every type that gets this far; two cases below read it again with another default.
    d.cOrgaoAutor = static_cast<int>(ini.Inteiro(sec, "cOrgaoAutor", 0));
    d.verAplic = ini.Ler(sec, "verAplic", "1.0");
    d.chNFeRef = ini.Ler(sec, "chNFeRef");
    d.nProtEvento = ini.Ler(sec, "nProtEvento");
    switch (e.tpEvento) {
      case teComprEntregaNFe:
        d.tpAutor = StrToTipoAutor(ok, ini.Ler(sec, "tpAutor", "1"));
        d.dhEntrega = ini.DataHora(sec, "dhEntrega");
        d.nDoc = ini.Ler(sec, "nDoc");
        d.xNome = ini.Ler(sec, "xNome");
        d.latGPS = ini.Decimal(sec, "latGPS");
        d.longGPS = ini.Decimal(sec, "longGPS");
        d.hashComprovante = ini.Ler(sec, "hashComprovante");
        d.dhHashComprovante = ini.DataHora(sec, "dhHashComprovante");
        break;
      case teCancComprEntregaNFe:
        d.tpAutor = StrToTipoAutor(ok, ini.Ler(sec, "tpAutor", "1"));
        break;
      case teAtorInteressadoNFe:
        d.tpAutor = StrToTipoAutor(ok, ini.Ler(sec, "tpAutor", "1"));
        d.tpAutorizacao = StrToAutorizacao(ok, ini.Ler(sec, "tpAutorizacao", "0"));
        // Reads the sections autXML01, autXML02 and so on up to 99, and stops at the first one
        // that is missing or has no document. If 01 and 03 exist but 02 does not, only 01 is
        // loaded, so the numbering must have no gaps.
        for (int j = 1; j <= 99; ++j) {
          char nome[16];
          std::snprintf(nome, sizeof nome, "autXML%02d", j);
          // "FIM" is the default for a missing key, so a missing section and an empty value end
          // the loop in the same way.
          const std::string lido = ini.Ler(nome, "CNPJCPF", "FIM");
          const std::string doc = lido == "FIM" ? std::string() : qv::text::SemMascaraDocumento(lido);
          if (doc.empty()) break;
          d.autXML.New().CNPJCPF = doc;
        }
        break;
      case teInsucessoEntregaNFe:
        // Replaces the value read before the switch: without the key, that read gave 0 and this
        // one gives 92. A value present in the text is the same in both.
        d.cOrgaoAutor = static_cast<int>(ini.Inteiro(sec, "cOrgaoAutor", 92));
        d.dhTentativaEntrega = ini.DataHora(sec, "dhTentativaEntrega");
        d.nTentativa = static_cast<int>(ini.Inteiro(sec, "nTentativa", 1));
        d.tpMotivo = StrToTpMotivo(ok, ini.Ler(sec, "tpMotivo", "1"));
        d.xJustMotivo = ini.Ler(sec, "xJustMotivo");
        d.hashTentativaEntrega = ini.Ler(sec, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = ini.DataHora(sec, "dhHashTentativaEntrega");
        d.UF = ini.Ler(sec, "UF");
        break;
      case teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = static_cast<int>(ini.Inteiro(sec, "cOrgaoAutor", 92));
        break;
      default:
        break;
    }
  });
  return true;
}

}  // namespace nfe
