/*
 * Turns an event of a manifest into a printed page. Montar gathers title, notices, key, issuer and
 * description in one DfeEventoImpressao, with the texts chosen by event type, and hands it to the
 * shared portrait layout. The manifest is optional: without it the key comes from the event and
 * the issuer is left out. SalvarPDF builds the same report, replaces its title and keywords and
 * renders it to the given path.
 */
#include "engines/mdfe/printouts/MDFeDAEventoRLRetrato.h"

#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/printouts/MDFeDAMDFeRL.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfeEventPrintout.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <tuple>
#include <utility>

namespace printouts {

namespace detail_mdfe_evento {

namespace dc = dfeConversao;

std::string Titulo(const pmdfeEventoMDFe::TInfEvento& e) {
  switch (e.tpEvento) {
    case dc::teCancelamento: return "CANCELAMENTO";
    case dc::teEncerramento: return "ENCERRAMENTO";
    case dc::teInclusaoCondutor: return "INCLUSÃO DE CONDUTOR";
    case dc::teInclusaoDFe: return "INCLUSÃO DE DOCUMENTOS FISCAIS ELETRÔNICOS";
    case dc::tePagamentoOperacao: return "PAGAMENTO DA OPERAÇÃO DE TRANSPORTE";
    default:
      // Any other type prints as what it is, never as a correction letter.
      return qv::text::Maiusculas(pmdfeEventoMDFe::TInfEvento::DescricaoTipoEvento(e.tpEvento));
  }
}

// Lines 2 and 3 under the title.
std::pair<std::string, std::string> Linhas(dc::TpcnTpEvento t) {
  // The shared opening ends in a blank, and each case goes on with its own article, as in "simples
  // representação do Cancelamento".
  const std::string np = "Não possui valor fiscal, simples representação ";
  switch (t) {
    case dc::teCancelamento:
      return {np + "do Cancelamento indicado abaixo.", "CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA."};
    case dc::teEncerramento:
      return {np + "do Encerramento indicado abaixo.", "CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA."};
    case dc::teInclusaoCondutor:
      return {np + "da Inclusão de Condutor indicada abaixo.",
              "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA."};
    case dc::teInclusaoDFe:
      return {np + "da Inclusão de DF-e indicada abaixo.",
              "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE DF-e NO SITE DA SEFAZ AUTORIZADORA."};
    case dc::tePagamentoOperacao:
      return {np + "do Pagamento da Operação de Transporte indicada abaixo.",
              "CONSULTE A AUTENTICIDADE DO PAGAMENTO DA OPERAÇÃO NO SITE DA SEFAZ AUTORIZADORA."};
    default:
      return {np + "do evento indicado abaixo.", "CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA."};
  }
}

// Writes the details by event type, one per line. The labels of cancellation and closing are
// filled up to 29 characters, so their values start at the same position; a changed label needs
// its blanks counted again. A type without a case gives an empty text.
std::string Descricao(const pmdfeEventoMDFe::TInfEvento& e) {
  const pmdfeEventoMDFe::TDetEvento& d = e.detEvento;
  switch (e.tpEvento) {
    case dc::teCancelamento:
      return "Protocolo do MDFe Cancelado: " + d.nProt + "\nMotivo do Cancelamento:      " + d.xJust;
    case dc::teEncerramento:
      return "Protocolo do MDFe Encerrado: " + d.nProt + "\nData do Encerramento:        " + FormatarData(d.dtEnc) +
             "\nCódigo da UF:                " + std::to_string(d.cUF) +
             "\nCódigo do Município:         " + std::to_string(d.cMun);
    case dc::teInclusaoCondutor: return "Dados do Motorista\nCPF: " + d.CPF + "\nNome: " + d.xNome;
    case dc::teInclusaoDFe: {
      std::string t = "Chaves das NF-e - Local de Carregamento: " + d.xMunCarrega;
      for (int i = 0; i < d.infDoc.Count(); ++i) t += "\n" + d.infDoc[i].chNFe + " - " + d.infDoc[i].xMunDescarga;
      return t;
    }
    case dc::tePagamentoOperacao: return "Protocolo do MDFe Pago: " + d.nProt;
    default: return {};
  }
}

// Names the types that have a description of their own and must match the cases of Descricao. A
// type added there but not here would lose its description box outside the test environment.
bool Tabelado(dc::TpcnTpEvento t) {
  return t == dc::teCancelamento || t == dc::teEncerramento || t == dc::teInclusaoCondutor ||
         t == dc::teInclusaoDFe || t == dc::tePagamentoOperacao;
}

}  // namespace detail_mdfe_evento

report::Report TfrmMDFeDAEventoRLRetrato::Montar(const TMDFeDAMDFeRL& d, const mdfe::TInfEventoCollectionItem& item,
                                                 const pmdfeMDFe::TMDFe* m) {
  namespace de = detail_mdfe_evento;
  const pmdfeEventoMDFe::TInfEvento& e = item.InfEvento;
  DfeEventoImpressao ev;
  ev.titulo = de::Titulo(e);
  std::tie(ev.linha2, ev.linha3) = de::Linhas(e.tpEvento);
  ev.documento = "MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e";
  // The manifest's Id is preferred and the event's own key serves when there is no manifest. Text
  // and barcode get the same reduced value, so they cannot differ.
  ev.chave = ev.chaveBarras = m ? qv::text::CaracteresChave(m->infMDFe.Id) : qv::text::CaracteresChave(e.chMDFe);
  DfeDadosDoEvento(ev, item);
  // Name and address of the issuer are read from the manifest, so the block is added only when
  // there is one.
  if (m) {
    const pmdfeMDFe::TenderEmit& en = m->emit.enderEmit;
    ev.partes.push_back({.banda = "rlb_03_Emitente",
                         .prefixo = "rllEmitente",
                         .titulo = "EMITENTE",
                         .xNome = m->emit.xNome,
                         .documento = FormatarCNPJouCPF(m->emit.CNPJCPF),
                         .endereco = en.xLgr + ", " + en.nro,
                         .bairro = en.xBairro,
                         .cep = FormatarCEP(en.CEP),
                         .municipio = en.xMun + " - " + en.UF,
                         .fone = FormatarFone(en.fone),
                         .uf = en.UF,
                         .ie = m->emit.IE});
  }
  const bool homologacao = e.tpAmb == dfeConversao::taHomologacao;
  // The test environment forces the box open even for a type without a description, since the
  // warning below is printed in it.
  ev.comCondicoes = de::Tabelado(e.tpEvento) || homologacao;
  ev.tituloCondicoes = "DESCRIÇÃO";
  ev.condicoes = de::Descricao(e);
  if (homologacao)
    ev.condicoes = "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL" + std::string(ev.condicoes.empty() ? "" : "\n") + ev.condicoes;
  ev.condicoesTabuladas = true;
  report::Report r = DfeEventPrintout::Retrato(d, {.familia = "Times New Roman", .monoespacada = false}, ev);
  // Without a manifest the band of its data is hidden. FindBand may find none, hence the test of
  // the pointer.
  if (!m)
    if (report::Band* b = r.FindBand("rlbNFe")) b->visible = false;
  r.title = "Evento: " + FormatarFloat("000,000,000", e.nSeqEvento);
  return r;
}

void TfrmMDFeDAEventoRLRetrato::SalvarPDF(const TMDFeDAMDFeRL& d, const mdfe::TInfEventoCollectionItem& ev,
                                          const pmdfeMDFe::TMDFe* m, const std::string& arquivo) {
  report::Report r = Montar(d, ev, m);
  // The title set by Montar is replaced here. Key, sequence number and date come from the
  // registered answer in RetInfEvento, while the document number is the one sent in InfEvento, so
  // an event without an answer yet lacks the former values.
  r.title = "DAMDFe EVENTO - MDFe " + ev.RetInfEvento.chMDFe;
  r.keywords = "Número: " + FormatarFloat("000,000,000", ev.RetInfEvento.nSeqEvento) +
               "; Data de emissão: " + FormatarData(ev.RetInfEvento.dhRegEvento) + "; CNPJ: " + ev.InfEvento.CNPJCPF;
  report::RenderPdf({&r}, arquivo);
}

}  // namespace printouts
