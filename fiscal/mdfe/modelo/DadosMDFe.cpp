/*
 * Ties the datasets of a TDadosMDFe to the record classes they mirror and to the pointer set the
 * builder functions take. A single table of member pointers drives creating, emptying and handing
 * over the lists, so the three always walk the same entries. The header dataset stays outside that
 * table: it is made by a call of its own, and emptying the lists or asking for their pointers
 * leaves it alone.
 */
#include "fiscal/mdfe/modelo/DadosMDFe.h"

#include "fiscal/cte/modelo/CTeEmMontagem.h"

namespace qv::mdfe {

using qv::data::DataSet;

// The size is written in the type. An extra entry does not compile, but a missing one does: the
// array is then filled up with null member pointers, which the loops below would go through. A new
// list therefore needs its dataset, its ListasMDFe pointer, its row here and the count raised
// together.
const std::array<TDadosMDFe::Lista, 20> TDadosMDFe::kListas = {{
    {"TMDFePercurso", &TDadosMDFe::cdsPercurso, &ListasMDFe::percurso},
    {"TMDFeNFe", &TDadosMDFe::cdsNFe, &ListasMDFe::nfe},
    {"TMDFeCTe", &TDadosMDFe::cdsCTe, &ListasMDFe::cte},
    {"TMDFeSeguro", &TDadosMDFe::cdsSeguro, &ListasMDFe::seguro},
    {"TMDFeSeguroAverbacao", &TDadosMDFe::cdsSeguroAverbacao, &ListasMDFe::seguroAverbacao},
    {"TMDFeProdutoPredominante", &TDadosMDFe::cdsProdPredominante, &ListasMDFe::produtoPredominante},
    {"TMDFeCTeInfUnidadeTransp", &TDadosMDFe::cdsInfUniTranspCTe, &ListasMDFe::unidadesTransporteCTe},
    {"TMDFeCTeLacreUnidadeTransp", &TDadosMDFe::cdsLacreUnidTransp, &ListasMDFe::lacresUnidadeTransporte},
    {"TMDFeCTeDadosProdPerigosos", &TDadosMDFe::cdsProdPerigosos, &ListasMDFe::produtosPerigosos},
    {"TMDFeVeiculo", &TDadosMDFe::cdsVeiculo, &ListasMDFe::veiculo},
    {"TMDFeMotorista", &TDadosMDFe::cdsMotorista, &ListasMDFe::motorista},
    {"TMDFeValePedagio", &TDadosMDFe::cdsValePedagio, &ListasMDFe::valePedagio},
    {"TMDFeFormaPagamentoFrete", &TDadosMDFe::cdsFormaPagamentoFrete, &ListasMDFe::formaPagamentoFrete},
    {"TMDFeFormaPagamentoFreteComponente", &TDadosMDFe::cdsCompPagFrete, &ListasMDFe::componentesPagamentoFrete},
    {"TMDFeFormaPagamentoFretePrazo", &TDadosMDFe::cdsPrazoPagamento, &ListasMDFe::prazosPagamentoFrete},
    {"TMDFeAquaviario", &TDadosMDFe::cdsAquaviario, &ListasMDFe::aquaviario},
    {"TMDFeTerminais", &TDadosMDFe::cdsTerminais, &ListasMDFe::terminais},
    {"TMDFeEmbarcacaoComboio", &TDadosMDFe::cdsComboio, &ListasMDFe::comboio},
    {"TMDFeUnidadeCarga", &TDadosMDFe::cdsUnidadeCarga, &ListasMDFe::unidadesCarga},
    {"TMDFeUnidadeTransporte", &TDadosMDFe::cdsUnidadeTransporte, &ListasMDFe::unidadesTransporte},
}};

void TDadosMDFe::CriaCabecalho() { qv::cte::CriaLista(cdsDados, "TMDFe"); }

void TDadosMDFe::CriaListas() {
  // Made from the mapping a list is emptied: one a builder filled is left as it stands.
  for (const auto& l : kListas)
    if (!(this->*l.dados).HasFields()) qv::cte::CriaLista(this->*l.dados, l.classe);
}

void TDadosMDFe::EsvaziaListas() {
  for (const auto& l : kListas) {
    DataSet& ds = this->*l.dados;
    // A row still being typed is dropped before the dataset is emptied, so no pending edit
    // outlives the rows it belonged to.
    if (ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert) ds.Cancel();
    // A list not opened yet has nothing to empty and is passed over.
    if (ds.Active()) ds.EmptyDataSet();
  }
}

ListasMDFe TDadosMDFe::Listas() {
  ListasMDFe listas;
  // The pointers lead to this object's own members, so the result is good only while this
  // TDadosMDFe lives and stays where it is.
  for (const auto& l : kListas) listas.*l.lista = &(this->*l.dados);
  return listas;
}

}  // namespace qv::mdfe
