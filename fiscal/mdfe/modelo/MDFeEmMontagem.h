#pragma once
// The MDF-e put together with no window: the lists a manifest is typed in (as the window's pages
// hold them) delivered into its record for the save, and a saved record written out as the manifest
// the engine signs and sends. The window types into the lists and calls these; so does a program
// that builds a manifest with no window.

#include <string>

#include "core/data/ClasseBase.h"
#include "fiscal/mdfe/modelo/PreencheMDFe.h"

namespace qv::data {
class DataSet;
}

namespace qv::mdfe {

class TMDFe;

// The lists of a manifest, one dataset each, as the window's pages edit them; the road's lists go
// with a road manifest, the waterway's with a waterway one.
struct ListasMDFe {
  qv::data::DataSet *percurso = nullptr, *nfe = nullptr, *cte = nullptr, *seguro = nullptr, *seguroAverbacao = nullptr,
                    *produtoPredominante = nullptr;
  // Of each CT-e listed: its transport units, their seals and its dangerous goods.
  qv::data::DataSet *unidadesTransporteCTe = nullptr, *lacresUnidadeTransporte = nullptr, *produtosPerigosos = nullptr;
  // The road's.
  qv::data::DataSet *veiculo = nullptr, *motorista = nullptr, *valePedagio = nullptr, *formaPagamentoFrete = nullptr,
                    *componentesPagamentoFrete = nullptr, *prazosPagamentoFrete = nullptr;
  // The waterway's.
  qv::data::DataSet *aquaviario = nullptr, *terminais = nullptr, *comboio = nullptr, *unidadesCarga = nullptr,
                    *unidadesTransporte = nullptr;
};

// A record of `classe` for each row of the list (the children a parent's items are matched with).
qv::core::TListaObjetos ObjetosDaLista(const char* classe, qv::data::DataSet& ds);

// The manifest's modal by its data row's TIPOMODALIDATE; an empty one is the road.
std::int64_t ModalMDFe(const qv::data::DataSet& dados);

// The lists into the record's items for the save, each child under its parent by control number.
// On a change (`alterando`) a predominant product no longer described is deleted with the save.
void EntregaListasMDFe(TMDFe& registro, const qv::data::DataSet& dados, const ListasMDFe& listas, bool alterando);

// What the filling reads of the logged company (its row, the installation's technical
// responsible), under this environment and emission form.
TContextoMDFe ContextoDaEmpresa(dfeConversao::TpcnTipoAmbiente ambiente, dfeConversao::TpcnTipoEmissao formaEmissao);

// A saved record as the manifest's XML before it is signed: filled on a new document of the engine
// and written as the engine writes the document it signs. A register row missing raises naming it.
std::string XmlDoMDFe(const TMDFe& registro, const TContextoMDFe& ctx);

}  // namespace qv::mdfe
