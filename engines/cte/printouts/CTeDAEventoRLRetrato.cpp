/*
 * Builds the printed page of a CT-e event from the event and, when there is one, its document.
 * Montar gathers title, key, parties, conditions and corrections into a DfeEventoImpressao, and
 * DfeEventPrintout turns that into the report. What changes with the event type sits in two
 * switches, Titulo and Condicoes, and in a few flags set by Montar. SalvarPDF runs the same Montar
 * and then renders the report to a file.
 */
#include "engines/cte/printouts/CTeDAEventoRLRetrato.h"

#include "engines/cte/CTe.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/cte/printouts/DACTeRL.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfeEventPrintout.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace printouts {

namespace {

using dfeConversao::TpcnTpEvento;
namespace dc = dfeConversao;

// Joins with line breaks, adding one only once there is text. An empty item in the middle
// therefore leaves a blank line, while an empty first item vanishes: {"a", "", "b"} gives three
// lines, {"", "a"} gives one.
std::string Linhas(std::initializer_list<std::string> l) {
  std::string r;
  for (const std::string& s : l) r += (r.empty() ? "" : "\n") + s;
  return r;
}

std::string Mascara(const char* m, double v) { return FormatarFloat(m, v); }

std::string Motivo(pcteConversaoCTe::TtpMotivo m) {
  switch (m) {
    case pcteConversaoCTe::tmNaoEncontrado: return "Destinatário não encontrado";
    case pcteConversaoCTe::tmRecusa: return "Recusa do destinatário";
    case pcteConversaoCTe::tmInexistente: return "Endereço inexistente";
    // Takes in every value without a case above, so the reason line is never left blank.
    default: return "Outros";
  }
}

// The conditions of a type: its caption and lines; an empty caption for a type without them.
std::pair<std::string, std::string> Condicoes(const cte::TInfEvento& e) {
  const cte::TDetEvento& d = e.detEvento;
  switch (e.tpEvento) {
    case dc::teCCe:
      return {"CONDIÇÕES DE USO",
              Linhas({"A Carta de Correção e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
                      "utilização de carta de correção, para regularização",
                      "de erro ocorrido na emissão de documentos fiscais relativos a prestação de serviço de "
                      "transporte, desde que o erro nao esteja relacionado com:",
                      "I - as variáveis que determinam o valor do imposto tais como: base de cálculo, alíquota, "
                      "diferença de preço, quantidade, valor da prestação;",
                      "II - a correção de dados cadastrais que implique mudança do emitente, tomador, remetente ou do "
                      "destinatário;",
                      "III - a data de emissão ou de saída."})};
    case dc::teCancelamento:
      return {"DESCRIÇÃO", Linhas({"Protocolo do CTe Cancelado: " + d.nProt, "Motivo do Cancelamento:     " + d.xJust,
                                   "Chave do CTe Cancelado:     " + e.chCTe})};
    case dc::teEPEC:
      return {"DESCRIÇÃO",
              Linhas({"Motivo do EPEC:      " + d.xJust, "Valor do ICMS:       " + Mascara("#0.00", d.vICMS.ToDouble()),
                      "Valor da Prestação: " + Mascara("#0.00", d.vTPrest.ToDouble()),
                      "Valor da Carga:      " + Mascara("#0.00", d.vCarga.ToDouble()),
                      "UF de início/fim da prestação: " + d.UFIni + " / " + d.UFFim})};
    case dc::teMultiModal:
      return {"DESCRIÇÃO", Linhas({"Registro : " + d.xRegistro, "Documento: " + d.nDoc})};
    case dc::tePrestDesacordo: return {"JUSTIFICATIVA", d.xOBS};
    case dc::teGTV:
      // Of several guides just the first is printed. The count is tested because an event without
      // guides has no item 0; it then keeps its caption with an empty text.
      return {"INFORMAÇÕES DO GTV",
              d.infGTV.Count() > 0 ? Linhas({"Documento    : " + d.infGTV[0].nDoc, "Identificador: " + d.infGTV[0].id})
                                   : std::string()};
    case dc::teComprEntrega:
      return {"DESCRIÇÃO", Linhas({"Documento: " + d.nDoc, "Nome     : " + d.xNome,
                                   "Latitude : " + Mascara("#0.000000", d.latitude),
                                   "Longitude: " + Mascara("#0.000000", d.longitude)})};
    case dc::teCancComprEntrega: return {"DESCRIÇÃO", "Protocolo do Evento Cancelado: " + d.nProtCE};
    case dc::teCancPrestDesacordo: return {"DESCRIÇÃO", "Protocolo do Evento de Prestação Cancelado: " + d.nProt};
    case dc::teInsucessoEntregaCTe:
      return {"DESCRIÇÃO", Linhas({"Data da Tentativa:   " + FormatarDataHora(d.dhTentativaEntrega),
                                   "Tentativa          : " + std::to_string(d.nTentativa),
                                   "Motivo             : " + Motivo(d.tpMotivo) +
                                       (d.xJustMotivo.empty() ? "" : " - " + d.xJustMotivo)})};
    case dc::teCancInsucessoEntregaCTe: return {"DESCRIÇÃO", "Protocolo do Evento Cancelado: " + d.nProtIE};
    // The empty caption is the signal Montar tests to tell that the type has no conditions.
    default: return {};
  }
}

// Puts a party's loose fields into the shape the event layout takes, formatting document, postal
// code and phone on the way. The number joins the street only when filled: "Rua A, 10", or "Rua A"
// alone. City and state are always joined, as in "Santos - SP".
DfeEventoImpressao::Parte Parte(const std::string& banda, const std::string& prefixo, const std::string& titulo,
                                const std::string& xNome, const std::string& doc, const std::string& xLgr,
                                const std::string& nro, const std::string& bairro, int cep, const std::string& mun,
                                const std::string& uf, const std::string& fone, const std::string& ie) {
  return {.banda = banda,
          .prefixo = prefixo,
          .titulo = titulo,
          .xNome = xNome,
          .documento = TfrmDACTeRL::FormatarCNPJCPF(doc),
          .endereco = xLgr + (nro.empty() ? "" : ", " + nro),
          .bairro = bairro,
          .cep = FormatarCEP(cep),
          .municipio = mun + " - " + uf,
          .fone = FormatarFone(fone),
          .uf = uf,
          .ie = ie};
}

// Finds who pays for the service. Model 67 holds the payer in a group of its own; in model 57 it
// is either spelled out in toma4 or named by a code in toma03 that points to one of four parties.
// Any other model, or a code outside those four, gives a block with its title and no data, so the
// band is still described.
DfeEventoImpressao::Parte Tomador(const cte::TCTe& c) {
  const std::string t = "TOMADOR DO SERVIÇO";
  // The address is a separate argument because each party keeps it under a different member name.
  auto de = [&](const cte::TParte& p, const cte::TEndereco& e) {
    return Parte("rlb_04_Tomador", "rllTomador", t, p.xNome, p.CNPJCPF, e.xLgr, e.nro, e.xBairro, e.CEP, e.xMun, e.UF,
                 p.fone, p.IE);
  };
  if (c.ide.modelo == 67) return de(c.toma, c.toma.enderToma);
  if (c.ide.modelo != 57) return {.banda = "rlb_04_Tomador", .prefixo = "rllTomador", .titulo = t};
  const cte::TToma4& t4 = c.ide.toma4;
  // A filled name in toma4 wins over the toma03 code, which is then not looked at.
  if (!t4.xNome.empty())
    return Parte("rlb_04_Tomador", "rllTomador", t, t4.xNome, t4.CNPJCPF, t4.enderToma.xLgr, t4.enderToma.nro,
                 t4.enderToma.xBairro, t4.enderToma.CEP, t4.enderToma.xMun, t4.enderToma.UF, t4.fone, t4.IE);
  switch (c.ide.toma03.Toma) {
    case cte::tmRemetente: return de(c.rem, c.rem.enderReme);
    case cte::tmExpedidor: return de(c.exped, c.exped.enderExped);
    case cte::tmRecebedor: return de(c.receb, c.receb.enderReceb);
    case cte::tmDestinatario: return de(c.dest, c.dest.enderDest);
    default: return {.banda = "rlb_04_Tomador", .prefixo = "rllTomador", .titulo = t};
  }
}

}  // namespace

// Goes hand in hand with Condicoes: a new event type needs a case in both. With no case here the
// title falls back to the type's description in capitals; with none there, a production event
// prints without conditions.
std::string TfrmCTeDAEventoRLRetrato::Titulo(const cte::TInfEventoCollectionItem& item) {
  switch (item.InfEvento.tpEvento) {
    case dc::teCCe: return "CARTA DE CORREÇÃO ELETRÔNICA";
    case dc::teCancelamento: return "CANCELAMENTO";
    case dc::teEPEC: return "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC";
    case dc::teMultiModal: return "REGISTROS DO MULTIMODAL";
    case dc::tePrestDesacordo: return "PRESTAÇÃO DE SERVIÇO EM DESACORDO";
    case dc::teGTV: return "INFORMAÇÕES DA GTV";
    case dc::teComprEntrega: return "COMPROVANTE DE ENTREGA";
    case dc::teCancComprEntrega: return "CANCELAMENTO DO COMPROVANTE DE ENTREGA";
    case dc::teCancPrestDesacordo: return "CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO";
    case dc::teInsucessoEntregaCTe: return "INSUCESSO NA ENTREGA";
    case dc::teCancInsucessoEntregaCTe: return "CANCELAMENTO DO INSUCESSO NA ENTREGA";
    default:
      // Any other type prints as what it is, never as a correction letter.
      return qv::text::Maiusculas(cte::TInfEvento::DescricaoTipoEvento(item.InfEvento.tpEvento));
  }
}

// Accepts a null CT-e: the key then comes from the event itself, no parties are added and the
// document band is hidden.
report::Report TfrmCTeDAEventoRLRetrato::Montar(const TCTeDACTeRL& d, const cte::TInfEventoCollectionItem& item,
                                                const cte::TCTe* c) {
  const cte::TInfEvento& e = item.InfEvento;
  DfeEventoImpressao ev;
  ev.titulo = Titulo(item);
  ev.linha2 = "Não possui valor fiscal, simples representação do evento indicado abaixo.";
  ev.linha3 = "CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA.";
  ev.documento = "CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e";
  // The printed key and the barcode key are set together from one source, so they cannot differ.
  ev.chave = ev.chaveBarras = c ? qv::text::CaracteresChave(c->infCTe.Id) : qv::text::CaracteresChave(e.chCTe);
  DfeDadosDoEvento(ev, item);
  if (c) {
    const cte::TEnderEmit& en = c->emit.enderEmit;
    ev.partes.push_back(Parte("rlb_03_Emitente", "rllEmitente", "EMITENTE", c->emit.xNome, c->emit.CNPJ, en.xLgr,
                              en.nro, en.xBairro, en.CEP, en.xMun, en.UF, en.fone, c->emit.IE));
    ev.partes.push_back(Tomador(*c));
  }
  const auto [titulo, texto] = Condicoes(e);
  // In homologation the box is shown even for a type without conditions, because it carries the
  // notice that the print has no fiscal value. Such a type then borrows the caption "CONDIÇÕES DE
  // USO".
  ev.comCondicoes = !titulo.empty() || e.tpAmb == dc::taHomologacao;
  ev.tituloCondicoes = titulo.empty() ? "CONDIÇÕES DE USO" : titulo;
  ev.condicoes = texto;
  // The notice goes above the type's own text, and the line break is added only when there is such
  // text.
  if (e.tpAmb == dc::taHomologacao)
    ev.condicoes = "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL" + std::string(texto.empty() ? "" : "\n") + texto;
  // The correction letter and the service disagreement hold running prose; the other types hold
  // label and value lines padded with spaces to line up.
  ev.condicoesTabuladas = e.tpEvento != dc::teCCe && e.tpEvento != dc::tePrestDesacordo;
  ev.comCorrecao = e.tpEvento == dc::teCCe;
  if (ev.comCorrecao) {
    ev.correcao = "ITEM | GRUPO | CAMPO | VALOR";
    for (int i = 0; i < e.detEvento.infCorrecao.Count(); ++i) {
      const cte::TInfCorrecaoCollectionItem& k = e.detEvento.infCorrecao[i];
      // One line per correction in the order of the heading: item 1, group ide, field CFOP, value
      // 6352 gives "1 | ide | CFOP | 6352".
      ev.correcao += "\n" + std::to_string(k.nroItemAlterado) + " | " + k.grupoAlterado + " | " + k.campoAlterado +
                     " | " + k.valorAlterado;
    }
  }
  report::Report r = DfeEventPrintout::Retrato(d, {.familia = "Times New Roman"}, ev);
  // The band is looked up by name and hidden only if found, so a layout without it is accepted.
  if (!c)
    if (report::Band* b = r.FindBand("rlbNFe")) b->visible = false;
  // Set after the layout has built the report; the print path also passes this title to Emitir.
  r.title = "Evento: " + TfrmDACTeRL::FormatarNumero(e.nSeqEvento);
  return r;
}

void TfrmCTeDAEventoRLRetrato::SalvarPDF(const TCTeDACTeRL& d, const cte::TInfEventoCollectionItem& ev,
                                         const std::string& arquivo, const cte::TCTe* c) {
  report::Report r = Montar(d, ev, c);
  // The event title is dropped before the document's data is filled in. Without a CT-e the report
  // reaches RenderPdf with an empty title.
  r.title.clear();
  if (c) TfrmDACTeRL::PreencheInfoPDF(r, *c);
  report::RenderPdf({&r}, arquivo);
}

}  // namespace printouts
