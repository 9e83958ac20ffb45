// The IBS/CBS events of a note: the lines they name, the shares of a line's taxes, the send through
// the engine and the record of each answer.
#include "fiscal/nfe/envio/EventosIbsCbs.h"

#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/NFeUtilsInterno.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "platform/data/Currency.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace qv::nfe {

using qv::data::Currency;
using qv::data::Variant;
using namespace dfeConversao;

namespace eventos_ibscbs_detail {

// Half a cent up, the binary fraction of a typed value not taken for less (15.49 x 0.5 = 7.75).
double Centavos(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0; }

// Rounds before converting, so a value worked out in double enters the event as whole cents.
Currency Moeda(double v) { return Currency::FromDouble(Centavos(v)); }

// Formats with a fixed number of decimals and a comma, without thousands separators: 1234.5 with 2
// decimals gives "1234,50".
std::string Numero(double v, int casas) {
  char b[48];
  std::snprintf(b, sizeof b, "%.*f", casas, v);
  std::string s = b;
  if (const auto p = s.find('.'); p != std::string::npos) s[p] = ',';
  return s;
}

double Campo(const qv::core::TClasseBase& c, std::string_view nome) {
  const Variant v = c.GetCampo(nome);
  return v.IsEmptyOrNull() ? 0.0 : v.AsDouble();
}

// A null field and a blank one both come out as an empty string, so callers need only one test.
std::string Texto(const qv::core::TClasseBase& c, std::string_view nome) {
  const Variant v = c.GetCampo(nome);
  return v.IsEmptyOrNull() ? std::string() : std::string(qv::text::Apara(v.AsString()));
}

}  // namespace eventos_ibscbs_detail

namespace eid = eventos_ibscbs_detail;

const std::vector<TipoEventoIbsCbs>& TiposEventoIbsCbs() {
  // One entry for each event type handled here; a type missing from the table is refused by
  // EnviarEventoIbsCbs. The flags say whether the issuer or the recipient is the event's author
  // and whether it names items. The two types without items are those DetalheDoEvento describes by
  // a fixed sentence, so a new type without items needs a sentence there too.
  static const std::vector<TipoEventoIbsCbs> tipos = {
      {tePagamentoIntegralIbsCbs, "112110", "Pagamento integral (libera o crédito presumido do adquirente)", true,
       false},
      {tePerecimentoFornecedor, "112130", "Perecimento, perda, roubo ou furto no transporte do fornecedor", true, true},
      {teFornecimentoNaoRealizado, "112140", "Fornecimento não realizado com pagamento antecipado", true, true},
      {teApropriacaoCredPres, "211110", "Apropriação de crédito presumido", false, true},
      {teConsumoPessoal, "211120", "Destinação de item para consumo pessoal", false, true},
      {tePerecimentoAdquirente, "211124", "Perecimento, perda, roubo ou furto no transporte do adquirente", false, true},
      {teAceiteDebitoCredito, "211128", "Aceite de débito da nota de crédito", false, false},
      {teImobilizacaoItem, "211130", "Imobilização de item", false, true},
  };
  return tipos;
}

const TipoEventoIbsCbs* TipoEventoIbsCbsDe(TpcnTpEvento tipo) {
  // The pointer returned leads into the static table, so it stays valid for the whole run and must
  // not be freed. Null means the type is not in the table.
  for (const auto& t : TiposEventoIbsCbs())
    if (t.tipo == tipo) return &t;
  return nullptr;
}

std::vector<LinhaEventoIbsCbs> LinhasDaNFe(const std::string& xml) {
  std::vector<LinhaEventoIbsCbs> linhas;
  if (xml.empty()) return linhas;
  ::nfe::TMotorNFe componente;
  // This engine exists only to read the XML; saving is switched off so that loading a note for its
  // lines leaves no files behind.
  componente.Configuracoes().Geral().Salvar = false;
  componente.Configuracoes().Arquivos().Salvar = false;
  auto& notas = componente.NotasFiscais();
  // An XML that does not load, or that holds no note, gives an empty list, the same as an empty
  // text. Only the first note is read.
  if (!notas.LoadFromString(xml) || notas.Count() == 0) return linhas;
  const auto& n = notas[0].NFe();
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& d = n.Det[i];
    const auto& g = d.Imposto.IBSCBS.gIBSCBS;
    const auto& c = d.Imposto.IBSCBS.gCredPresOper;
    LinhaEventoIbsCbs l;
    // A line without a number takes its position: the third line with nItem 0 becomes 3. The event
    // refers to the note's lines by this number, so it can't stay zero.
    l.nItem = d.Prod.nItem > 0 ? d.Prod.nItem : i + 1;
    l.produto = d.Prod.xProd;
    l.unidade = d.Prod.uCom;
    l.quantidade = d.Prod.qCom.ToDouble();
    l.vBC = g.vBC.ToDouble();
    l.vIBS = g.vIBS.ToDouble();
    l.vCBS = g.gCBS.v.ToDouble();
    // Without the presumed-credit group the credit members keep their defaults, and ItemDoEvento
    // later tells by the empty code that there is no credit to claim.
    if (d.Imposto.IBSCBS.temCredPresOper) {
      l.cCredPres = c.cCredPres;
      l.vBCCredPres = c.vBCCredPres.ToDouble();
      l.pCredPresIBS = c.pCredPresIBS.ToDouble();
      l.vCredPresIBS = c.vCredPresIBS.ToDouble();
      l.pCredPresCBS = c.pCredPresCBS.ToDouble();
      l.vCredPresCBS = c.vCredPresCBS.ToDouble();
    }
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// Gives the share of a line's IBS and CBS that belongs to part of its quantity. For a line of 10
// units with IBS 15.49, 5 units are half, 7.745, which Centavos rounds to 7.75. Each tax is
// rounded on its own, so the shares of several partial events may not add up exactly to the line's
// tax.
void ParteDaLinha(const LinhaEventoIbsCbs& l, double quantidade, double& vIBS, double& vCBS) {
  // The whole tax is used when the line has no quantity, which also avoids a division by zero, and
  // when the quantity asked reaches or passes the line's, so the share never exceeds what the note
  // carries.
  if (l.quantidade <= 0 || quantidade >= l.quantidade) {
    vIBS = eid::Centavos(l.vIBS);
    vCBS = eid::Centavos(l.vCBS);
    return;
  }
  // A negative quantity counts as zero and gives no tax.
  const double parte = std::max(0.0, quantidade) / l.quantidade;
  vIBS = eid::Centavos(l.vIBS * parte);
  vCBS = eid::Centavos(l.vCBS * parte);
}

::nfe::TItemEventoIbsCbs ItemDoEvento(TpcnTpEvento tipo, const LinhaEventoIbsCbs& l, double quantidade) {
  ::nfe::TItemEventoIbsCbs i;
  i.nItem = l.nItem;
  i.quantidade = quantidade;
  // An empty unit becomes "UN" and a longer one is cut to its first 6 bytes.
  i.unidade = l.unidade.empty() ? std::string("UN") : l.unidade.substr(0, 6);
  // The credit appropriation takes the amounts as they stand in the note; the quantity is recorded
  // but does not scale them. It returns early, so vIBS and vCBS are not filled for this type.
  if (tipo == teApropriacaoCredPres) {
    // The credit's own base comes first; the line's tax base is used only when the note gives
    // none.
    i.vBC = eid::Moeda(l.vBCCredPres > 0 ? l.vBCCredPres : l.vBC);
    // A credit is claimed only with both a code and a positive value. Otherwise it stays blank,
    // and DetalheDoEvento leaves it out of the text. IBS and CBS are decided separately, so an
    // item may carry just one.
    if (!l.cCredPres.empty() && l.vCredPresIBS > 0)
      i.credIBS = {l.cCredPres, l.pCredPresIBS, eid::Moeda(l.vCredPresIBS)};
    if (!l.cCredPres.empty() && l.vCredPresCBS > 0)
      i.credCBS = {l.cCredPres, l.pCredPresCBS, eid::Moeda(l.vCredPresCBS)};
    return i;
  }
  double vIBS = 0, vCBS = 0;
  ParteDaLinha(l, quantidade, vIBS, vCBS);
  i.vIBS = eid::Moeda(vIBS);
  i.vCBS = eid::Moeda(vCBS);
  return i;
}

// The next number for this key and event type, worked out from the stored events. Only rows with
// status 135 count, so an attempt that was refused or never left doesn't use up its number: with
// sequence 1 at 135 and sequence 2 at 0, the result is 2 again. With no such row it is 1.
int ProximaSequenciaIbsCbs(const std::string& chave, TpcnTpEvento tipo) {
  qv::core::TClasseBase eventos("TEventoIbsCbsNFe");
  eventos.SetFiltro("CHAVE", qv::core::tcIgual, Variant(chave), {}, true);
  eventos.SetFiltro("TIPOEVENTO", qv::core::tcIgual, Variant(TpEventoToStr(tipo)), {}, true);
  int maior = 0;
  for (const auto& e : eventos.BDToList())
    if (e->GetCampo("STATUS").TryInt64().value_or(0) == 135)
      maior = std::max(maior, qv::text::Estreito<int>(e->GetCampo("SEQUENCIA").TryInt64().value_or(0), "SEQUENCIA"));
  return maior + 1;
}

// Lists the stored events of an issued note or, when codigoNFe is 0, of an entry note. If both
// codes are given, only codigoNFe is used.
std::vector<EventoIbsCbsGravado> EventosIbsCbsDaNota(std::int64_t codigoNFe, std::int64_t codigoNotaEntrada) {
  std::vector<EventoIbsCbsGravado> r;
  qv::core::TClasseBase eventos("TEventoIbsCbsNFe");
  if (codigoNFe != 0)
    eventos.SetFiltro("CODIGONFE", qv::core::tcIgual, Variant(codigoNFe), {}, true);
  else
    eventos.SetFiltro("CODIGONOTAENTRADA", qv::core::tcIgual, Variant(codigoNotaEntrada), {}, true);
  auto lidos = eventos.BDToList();
  // In the order they were sent: the keys grow.
  std::sort(lidos.begin(), lidos.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").TryInt64().value_or(0) < b->GetCampo("CODIGO").TryInt64().value_or(0);
  });
  for (const auto& e : lidos) {
    EventoIbsCbsGravado g;
    g.tipo = eid::Texto(*e, "TIPOEVENTO");
    bool ok = false;
    const auto tipo = StrToTpEvento(ok, g.tipo);
    const auto* t = ok ? TipoEventoIbsCbsDe(tipo) : nullptr;
    // A code that can't be converted, or that is not in the table, is shown as the code itself, so
    // an old or unknown event still appears in the list with a name.
    g.nome = t ? t->nome : g.tipo;
    g.sequencia = qv::text::Estreito<int>(e->GetCampo("SEQUENCIA").TryInt64().value_or(0), "SEQUENCIA");
    g.status = qv::text::Estreito<int>(e->GetCampo("STATUS").TryInt64().value_or(0), "STATUS");
    g.motivo = eid::Texto(*e, "MOTIVO");
    g.protocolo = eid::Texto(*e, "PROTOCOLO");
    g.detalhe = eid::Texto(*e, "DETALHE");
    const Variant dh = e->GetCampo("DATAHORAEVENTO");
    g.dataHora = dh.IsEmptyOrNull() ? std::string() : dh.AsDateTime().ToString();
    r.push_back(std::move(g));
  }
  return r;
}

// Builds the text kept in DETALHE, with the items separated by "; ". An item reads like "Item 1:
// 5,0000 UN, IBS 7,75, CBS 3,10", and a credit appropriation like "Item 2: BC 100,00, crédito IBS
// 1,00", where a credit without a code is left out.
std::string DetalheDoEvento(const PedidoEventoIbsCbs& p) {
  if (p.tipo == tePagamentoIntegralIbsCbs) return "Pagamento integral quitado";
  if (p.tipo == teAceiteDebitoCredito) return p.aceite ? "Débito aceito" : "Débito não aceito";
  std::string s;
  for (const auto& i : p.itens) {
    if (!s.empty()) s += "; ";
    s += "Item " + std::to_string(i.nItem) + ": ";
    if (p.tipo == teApropriacaoCredPres) {
      s += "BC " + eid::Numero(i.vBC.ToDouble(), 2);
      if (!i.credIBS.cCredPres.empty()) s += ", crédito IBS " + eid::Numero(i.credIBS.vCredPres.ToDouble(), 2);
      if (!i.credCBS.cCredPres.empty()) s += ", crédito CBS " + eid::Numero(i.credCBS.vCredPres.ToDouble(), 2);
      continue;
    }
    s += eid::Numero(i.quantidade, 4) + " " + i.unidade + ", IBS " + eid::Numero(i.vIBS.ToDouble(), 2) + ", CBS " +
         eid::Numero(i.vCBS.ToDouble(), 2);
  }
  return s;
}

// Sends one event and records its outcome. The checks at the top throw before anything is sent or
// stored; from the send on, a failure is no longer thrown but kept in the result and in the stored
// row, so the caller has to look at the result and not just wait for an exception.
ResultadoEventoIbsCbs TNFeUtils::EnviarEventoIbsCbs(const PedidoEventoIbsCbs& p) {
  using utils_detail::CampoEmpresa;
  const TipoEventoIbsCbs* tipo = TipoEventoIbsCbsDe(p.tipo);
  if (!tipo) throw qv::core::AppError("Evento do IBS/CBS desconhecido.");
  if (tipo->comItens && p.itens.empty())
    throw qv::core::AppError("Escolha ao menos um item da nota para o evento.");
  const std::string chave = qv::text::CaracteresChave(p.chave);
  if (chave.size() != 44) throw qv::core::AppError("A nota não tem chave de acesso: o evento é da nota autorizada.");

  ResultadoEventoIbsCbs r;
  // Read before the send and stored with the row below; the next call for the same key and type
  // counts from that row.
  r.sequencia = ProximaSequenciaIbsCbs(chave, p.tipo);
  auto& lista = FNfe->EventoNFe();
  // The engine's list is kept between calls. It has to be empty here so that this event is the
  // only one in the batch and Evento[0] below is its answer.
  lista.Evento.Clear();
  FNfe->NotasFiscais().Clear();
  auto& e = lista.Evento.New().InfEvento;
  e.chNFe = chave;
  e.CNPJ = qv::text::SemMascaraDocumento(CampoEmpresa("CNPJ"));
  e.dhEvento = dfe::Agora();
  e.tpEvento = p.tipo;
  e.nSeqEvento = r.sequencia;
  auto& d = e.detEvento;
  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(CampoEmpresa("UF"))));
  d.cOrgaoAutor = UFtoCUF(uf);
  d.verAplic = "Quorvane";
  // The author follows from the event type, not from the caller: the table says whether the issuer
  // or the recipient declares it.
  d.tpAutor = tipo->doEmitente ? taEmpresaEmitente : taEmpresaDestinataria;
  // Both indicators are filled whatever the type; only indAceitacao depends on the request.
  d.indQuitacao = 1;
  d.indAceitacao = p.aceite ? 1 : 0;
  for (const auto& i : p.itens) d.itensIbsCbs.New() = i;

  const auto agora = qv::data::DateTime::Agora();
  // The batch's number, AAMMDDSS of the moment.
  const int lote = ((agora.GetDate().Ano() % 100 * 100 + agora.GetDate().Mes()) * 100 + agora.GetDate().Dia()) * 100 +
                   agora.GetTime().Segundo();
  std::string recusa;
  std::string xml;
  try {
    FNfe->EnviarEvento(lote);
    const auto& ret = lista.Evento[0].RetInfEvento;
    const auto& ws = FNfe->WebServices().EnvEvento();
    // The event's own answer comes first. When it has no status, as when the batch as a whole was
    // turned down, the batch's status and reason are taken, so the user still gets a cause. Both
    // lines test the same status, which keeps number and text from the same source.
    r.cStat = ret.cStat != 0 ? ret.cStat : ws.cStat;
    r.xMotivo = ret.cStat != 0 ? ret.xMotivo : ws.xMotivo;
    r.nProt = ret.nProt;
    // The XML is fetched only for a registered event; for others it stays empty and the row is
    // stored without it. EventoNFeConferido may also fill recusa, which is added to the message at
    // the end.
    if (r.Registrado()) xml = EventoNFeConferido(*FNfe, e.id, ret.XML, recusa);
  } catch (const std::exception& erro) {
    // Refused before it left (its schema, the certificate) or lost on the way: recorded as not sent.
    r.cStat = 0;
    r.xMotivo = erro.what();
  }

  qv::core::TClasseBase registro("TEventoIbsCbsNFe");
  registro.SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  // A zero code leaves its column unset instead of storing 0, as the event belongs to an issued
  // note, an entry note or both.
  if (p.codigoNFe != 0) registro.SetCampo("CODIGONFE", Variant(p.codigoNFe));
  if (p.codigoNotaEntrada != 0) registro.SetCampo("CODIGONOTAENTRADA", Variant(p.codigoNotaEntrada));
  registro.SetCampo("CHAVE", Variant(chave));
  registro.SetCampo("TIPOEVENTO", Variant(std::string(tipo->codigo)));
  registro.SetCampo("SEQUENCIA", Variant(r.sequencia));
  registro.SetCampo("DATAHORAEVENTO", Variant(agora));
  registro.SetCampo("STATUS", Variant(r.cStat));
  // Only the stored copy is cut to 255 bytes; the caller gets the reason in full.
  registro.SetCampo("MOTIVO", Variant(r.xMotivo.substr(0, 255)));
  if (!r.nProt.empty()) registro.SetCampo("PROTOCOLO", Variant(r.nProt));
  registro.SetCampo("DETALHE", Variant(DetalheDoEvento(p)));
  if (!xml.empty()) registro.SetCampo("XML", Variant(xml));
  // Runs for every attempt that passed the opening checks, sent or not, so EventosIbsCbsDaNota
  // also lists the failed ones with their reason.
  registro.Insere();
  // Added after the row is stored, so this text reaches the caller but is not part of MOTIVO.
  if (!recusa.empty()) r.xMotivo += "\n" + recusa;
  return r;
}

}  // namespace qv::nfe
