#pragma once
// The MDF-e being written, without a window: its header row and every list a manifest carries (the
// route, the NF-e and CT-e listed with the CT-e's transport units, seals and dangerous goods, the
// insurance and its endorsements, the predominant product, the road's vehicles, drivers, toll vouchers
// and freight payment, the waterway's vessel and its groups), each an in-memory dataset with its
// record's field names. The MDF-e window holds one and edits it in place; a builder (a load list's
// manifest) fills one with no window, ready to be handed over whole to a window that opens on it.

#include <array>

#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "platform/data/DataSet.h"

namespace qv::mdfe {

struct TDadosMDFe {
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsPercurso, cdsNFe, cdsCTe, cdsSeguro, cdsSeguroAverbacao, cdsProdPredominante;
  // Of each CT-e listed: its transport units, their seals and its dangerous goods.
  qv::data::DataSet cdsInfUniTranspCTe, cdsLacreUnidTransp, cdsProdPerigosos;
  // The road's.
  qv::data::DataSet cdsVeiculo, cdsMotorista, cdsValePedagio, cdsFormaPagamentoFrete, cdsCompPagFrete,
      cdsPrazoPagamento;
  // The waterway's: the vessel row and its groups.
  qv::data::DataSet cdsAquaviario, cdsTerminais, cdsComboio, cdsUnidadeCarga, cdsUnidadeTransporte;

  // A list of the manifest: its record class, its dataset here and its place among the lists the
  // builder starts and delivers.
  struct Lista {
    const char* classe;
    qv::data::DataSet TDadosMDFe::* dados;
    qv::data::DataSet* ListasMDFe::* lista;
  };
  static const std::array<Lista, 20> kListas;

  // The header's fields from the record's mapping, with no row yet.
  void CriaCabecalho();
  // Every list with the fields of its record class; a list made already keeps its rows.
  void CriaListas();
  // Every list emptied, an edit open on one given up (the header is the window's to leave).
  void EsvaziaListas();
  // The lists as the builder starts, delivers and saves them.
  ListasMDFe Listas();
};

}  // namespace qv::mdfe
