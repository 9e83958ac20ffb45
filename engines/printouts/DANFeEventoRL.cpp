/*
 * Fills the plain data behind two printouts, an NF-e event and a voided number range, and hands it
 * to the shared DfeEventPrintout and DfeVoidingPrintout, which build the report. The event data
 * comes from the event itself, from its registration reply and, if the caller has it, from the
 * note the event refers to. The event type decides the title, which optional blocks appear and
 * what text goes in them.
 */
#include "engines/printouts/frlDANFeRL.h"

#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeImpressaoFonte.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/dfe/DfeEventPrintout.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace printouts {

namespace detail_evento {

// A font outside the two named ones falls back to Arial here, whereas the voiding printout below
// falls back to Times New Roman.
std::string FamiliaEvento(TNomeFonte n) {
  switch (n) {
    case nfTimesNewRoman: return "Times New Roman";
    case nfCourierNew: return "Courier New";
    default: return "Arial";
  }
}

// The issuer or the recipient of the referred note, as its block prints it.
DfeEventoImpressao::Parte Parte(const std::string& banda, const std::string& prefixo, const std::string& titulo,
                                const std::string& xNome, const std::string& doc, const nfe::TEndereco& end,
                                const std::string& IE) {
  // The complement follows the number after one blank: "Rua A", "10" and "Sala 2" give "Rua A, 10
  // Sala 2", and an empty complement adds nothing.
  return {.banda = banda,
          .prefixo = prefixo,
          .titulo = titulo,
          .xNome = xNome,
          .documento = FormatarCNPJouCPF(doc),
          .endereco = end.xLgr + ", " + end.nro + (end.xCpl.empty() ? "" : " " + end.xCpl),
          .bairro = end.xBairro,
          .cep = FormatarCEP(end.CEP),
          .municipio = end.xMun,
          .fone = FormatarFone(end.fone),
          .uf = end.UF,
          .ie = IE};
}

}  // namespace detail_evento

// nota may be null. The report title and the issuer and recipient blocks are then left unset,
// while the rest comes from the event and its reply.
report::Report TfrlDANFeEventoRL::Retrato(const TNFeDANFeRL& d, const nfe::TInfEventoCollectionItem& ev, const nfe::TNFe* nota) {
  using namespace detail_evento;
  const auto& inf = ev.InfEvento;
  const auto& det = inf.detEvento;
  const auto& ret = ev.RetInfEvento;

  DfeEventoImpressao p;
  if (nota) p.tituloRelatorio = qv::text::CaracteresChave(nota->infNFe.ID);
  // Stays as the title for an event type with no case below.
  p.titulo = "NOME DO EVENTO";
  switch (inf.tpEvento) {
    case teCCe: p.titulo = "CARTA DE CORREÇÃO ELETRÔNICA"; break;
    case teCancelamento: p.titulo = "CANCELAMENTO DE NF-E"; break;
    case teManifDestConfirmacao: p.titulo = "CONFIRMAÇÃO DA OPERAÇÃO"; break;
    case teManifDestCiencia: p.titulo = "CIÊNCIA DA EMISSÃO/OPERAÇÃO"; break;
    case teManifDestDesconhecimento: p.titulo = "DESCONHECIMENTO DA OPERAÇÃO"; break;
    case teManifDestOperNaoRealizada: p.titulo = "OPERAÇÃO NÃO REALIZADA"; break;
    case teEPECNFe: p.titulo = "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"; break;
    case teCancSubst: p.titulo = "CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO"; break;
    default: break;
  }
  p.documento = "NOTA FISCAL ELETRÔNICA";
  p.chave = qv::text::CaracteresChave(inf.chNFe);
  p.chaveBarras = inf.chNFe;
  p.cOrgao = inf.cOrgao();
  p.tpAmb = inf.tpAmb;
  p.dhEvento = inf.dhEvento;
  p.tipoEvento = inf.TipoEvento();
  p.descEvento = inf.DescEvento();
  p.nSeqEvento = inf.nSeqEvento;
  p.versaoEvento = inf.versaoEvento;
  p.cStat = ret.cStat;
  p.xMotivo = ret.xMotivo;
  p.nProt = ret.nProt;
  p.dhRegEvento = ret.dhRegEvento;

  const bool cce = inf.tpEvento == teCCe, epec = inf.tpEvento == teEPECNFe;
  // Six event types get the justification block, but text is set for just three of them.
  // Confirmation, awareness and denial of the operation show the block with the field at its
  // default.
  p.comJustificativa = inf.tpEvento == teCancelamento || inf.tpEvento == teManifDestConfirmacao ||
                       inf.tpEvento == teManifDestCiencia || inf.tpEvento == teManifDestDesconhecimento ||
                       inf.tpEvento == teManifDestOperNaoRealizada || inf.tpEvento == teCancSubst;
  if (inf.tpEvento == teCancelamento || inf.tpEvento == teManifDestOperNaoRealizada) p.justificativa = det.xJust;
  // The substitution event prints the reason with the key in det.chNFeRef on the line under it.
  if (inf.tpEvento == teCancSubst) p.justificativa = det.xJust + "\n" + det.chNFeRef;

  // The issuer is pushed before the recipient. The band and label names passed here tell the two
  // blocks apart.
  if (nota) {
    p.partes.push_back(Parte("rlbEmitente", "rllRazaoEmitente", "EMITENTE", nota->Emit.xNome, nota->Emit.CNPJCPF,
                             nota->Emit.EnderEmit, nota->Emit.IE));
    p.partes.push_back(Parte("rlbDestinatario", "rllRazaoDestinatario", "DESTINATÁRIO / REMETENTE", nota->Dest.xNome,
                             nota->Dest.CNPJCPF, nota->Dest.EnderDest, nota->Dest.IE));
  }

  p.comCondicoes = cce || epec;
  // Semicolons become line breaks first, then the first roman numeral is moved off the
  // introductory line: "uso: I - a;II - b" ends as "uso:", "I - a" and "II - b" on three lines.
  if (cce) p.condicoes = SubstituirTodos(SubstituirTodos(det.xCondUso(), ";", "\n"), ": I", ":\nI");
  // A foreign identifier, when present, takes the place of the CNPJ or CPF. The four captions are
  // padded with blanks to 18 characters each so that the values start in the same column; keep
  // that width when changing a caption. condicoesTabuladas is set for this text alone.
  if (epec)
    p.condicoes = "Destinatário:     " + (det.dest.idEstrangeiro.empty() ? det.dest.CNPJCPF : det.dest.idEstrangeiro) + "\nValor da Nota:    " + FormatarFloat("#,0.00", det.vNF.ToDouble()) +
                  "\nValor do ICMS:    " + FormatarFloat("#,0.00", det.vICMS.ToDouble()) +
                  "\nValor do ICMS ST: " + FormatarFloat("#,0.00", det.vST.ToDouble());
  p.tituloCondicoes = epec ? "DESCRIÇÃO" : "CONDIÇÕES DE USO";
  p.condicoesTabuladas = epec;
  p.comCorrecao = cce;
  // Copied whatever the event type; comCorrecao is true just for the correction letter.
  p.correcao = SubstituirTodos(det.xCorrecao, ";", "\n");

  const DfeImpressaoFontes fontes{.familia = FamiliaEvento(d.Fonte().Nome),
                                  .negrito = d.Fonte().Negrito,
                                  .monoespacada = d.Fonte().Nome == nfCourierNew,
                                  .marcaDagua = d.MarcadAgua};
  return DfeEventPrintout::Retrato(d, fontes, p);
}

// The content comes from inut; d supplies the font choice and is passed on to the shared layout.
report::Report TfrmNFeDAInutRL::Retrato(const TNFeDANFeRL& d, const TInutNFeImpressao& inut, const nfe::TNFe*) {
  const std::string fam = d.Fonte().Nome == nfCourierNew ? "Courier New"
                          : d.Fonte().Nome == nfArial    ? "Arial"
                                                         : "Times New Roman";
  return DfeVoidingPrintout::Retrato(d, {.familia = fam, .monoespacada = d.Fonte().Nome == nfCourierNew},
                                     {.titulo = "INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E",
                                      .cUF = inut.cUF,
                                      .modelo = inut.mod,
                                      .serie = inut.serie,
                                      .ano = inut.ano,
                                      .numeroInicial = inut.nNFIni,
                                      .numeroFinal = inut.nNFFin,
                                      .cStat = inut.cStat,
                                      .tpAmb = inut.tpAmb,
                                      .nProt = inut.nProt,
                                      .xMotivo = inut.xMotivo,
                                      .xJust = inut.xJust,
                                      .dhRecbto = inut.dhRecbto});
}

}  // namespace printouts
