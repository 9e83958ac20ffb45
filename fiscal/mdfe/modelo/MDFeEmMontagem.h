#pragma once
// The MDF-e put together with no window: a new manifest's header and lists started with the
// company's defaults, the lists a manifest is typed in (as the window's pages hold them) delivered
// into its record for the save, and a saved record written out as the manifest the engine signs and
// sends. The window types into the lists and calls these; so does a program that builds a manifest
// with no window.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data/ClasseBase.h"
#include "fiscal/mdfe/modelo/PreencheMDFe.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"

namespace mdfe {
class TConfiguracoesMDFe;
}
namespace qv::data {
class DataSet;
}

namespace qv::mdfe {

class TMDFe;

// The lists of a manifest, one dataset each, as the window's pages edit them (a TDadosMDFe holds
// them all, DadosMDFe.h); the road's lists go with a road manifest, the waterway's with a waterway one.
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

// What a new manifest starts with besides what the user types: its series and number, the clock,
// the environment and modal of the company's MDF-e configuration, the program's version and the
// insurer the company always uses (named in that configuration), ready for its endorsements.
struct PadroesNovoMDFe {
  std::optional<std::pair<int, int>> serieNumero;  // none: the series could not be read
  qv::data::DateTime agora;
  int ambiente = 2;
  int modal = 1;
  std::string versaoProc;
  struct Seguradora {
    int responsavel = 1, tipoPessoa = 0;
    std::string nome, cnpj, apolice;
    std::string cnpjResponsavel, cpfResponsavel;  // by the responsible's kind
  };
  std::optional<Seguradora> seguradora;
};
// The company's first manifest: where its numbering starts, the series proposed; none cancels.
using NumeracaoInicialMDFe = std::function<std::optional<std::pair<int, int>>(int serie)>;
// The defaults of the logged company. Its first manifest asks `inicial` (none given: number 1 of the
// proposed series); a cancelled answer ends the action (SilentAbort).
PadroesNovoMDFe LePadroesNovoMDFe(const NumeracaoInicialMDFe& inicial);
// The new manifest's header (the current row of `dados`, being inserted) and the first rows of its
// lists: the insurer when there is one, the predominant product not filling the vehicle, the
// waterway group on inland navigation (left open for the user).
void IniciaNovoMDFe(qv::data::DataSet& dados, const ListasMDFe& listas, const PadroesNovoMDFe& p);

// One row appended to a manifest's list, its fields by name, and posted.
void Acrescenta(qv::data::DataSet& lista, std::initializer_list<std::pair<const char*, qv::data::Variant>> campos);

// A record of `classe` for each row of the list (the children a parent's items are matched with).
qv::core::TListaObjetos ObjetosDaLista(const char* classe, qv::data::DataSet& ds);

// The manifest's modal by its data row's TIPOMODALIDATE; an empty one is the road.
std::int64_t ModalMDFe(const qv::data::DataSet& dados);

// The lists into the record's items for the save, each child under its parent by control number.
// On a change (`alterando`) a predominant product no longer described is deleted with the save.
void EntregaListasMDFe(TMDFe& registro, const qv::data::DataSet& dados, const ListasMDFe& listas, bool alterando);

// The logged company's XML settings: the environment of its MDF-e configuration (1 production, any
// other homologation), contingency or the normal form, and the house's choices for the rest.
OpcoesXmlMDFe OpcoesXmlDaEmpresa(bool contingencia);
// The options into the engine's settings; a manifest added afterwards is written by them.
void AplicaOpcoesXml(::mdfe::TConfiguracoesMDFe& conf, const OpcoesXmlMDFe& o);

// A new manifest saved from its header row and lists, the lists delivered as the window's save
// delivers them, and read back with its items (as the XML is written from it).
std::unique_ptr<TMDFe> GravaNovoMDFe(qv::data::DataSet& dados, const ListasMDFe& listas);

// What the filling reads of the logged company (its row, the installation's technical
// responsible), under these XML settings.
TContextoMDFe ContextoDaEmpresa(const OpcoesXmlMDFe& xml);

// A saved record as the manifest's XML before it is signed: filled on a new document of an engine
// set by the context's XML settings, as the driver's engine is, and written as the engine writes the
// document it signs. A register row missing raises naming it.
std::string XmlDoMDFe(const TMDFe& registro, const TContextoMDFe& ctx);

}  // namespace qv::mdfe
