#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"

#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/ZIRoMDFe.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "platform/data/DataSet.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

namespace qv::mdfe {

namespace {

qv::core::TListaObjetos Objetos(const char* classe, qv::data::DataSet* ds) {
  return ds ? ObjetosDaLista(classe, *ds) : qv::core::TListaObjetos{};
}

bool Preenchido(const qv::data::Field& f) { return !f.IsNull() && !qv::text::Apara(f.AsString()).empty(); }

}  // namespace

qv::core::TListaObjetos ObjetosDaLista(const char* classe, qv::data::DataSet& ds) {
  qv::core::TListaObjetos lista;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    o->ClientDatasetToObjeto(ds);
    lista.push_back(std::move(o));
  }
  return lista;
}

std::int64_t ModalMDFe(const qv::data::DataSet& dados) {
  const auto& modal = dados.FieldByName("TIPOMODALIDATE");
  return modal.IsNull() ? 1 : modal.AsInteger();
}

void EntregaListasMDFe(TMDFe& m, const qv::data::DataSet& dados, const ListasMDFe& l, bool alterando) {
  using Lista = std::pair<const char*, qv::data::DataSet*>;
  const bool aquaviario = ModalMDFe(dados) == 3;
  if (aquaviario && l.aquaviario && l.aquaviario->State() != qv::data::DataSetState::dsBrowse) l.aquaviario->Post();
  const std::vector<Lista> listas =
      aquaviario ? std::vector<Lista>{{"TMDFePercurso", l.percurso},     {"TMDFeNFe", l.nfe},
                                      {"TMDFeAquaviario", l.aquaviario}, {"TMDFeTerminais", l.terminais},
                                      {"TMDFeEmbarcacaoComboio", l.comboio}, {"TMDFeUnidadeCarga", l.unidadesCarga},
                                      {"TMDFeUnidadeTransporte", l.unidadesTransporte}}
                 : std::vector<Lista>{{"TMDFePercurso", l.percurso}, {"TMDFeNFe", l.nfe},
                                      {"TMDFeVeiculo", l.veiculo}, {"TMDFeValePedagio", l.valePedagio},
                                      {"TMDFeMotorista", l.motorista}};
  for (auto [classe, ds] : listas)
    if (ds) m.preencheItens(classe, *ds);
  bool comProduto = false;
  if (auto* p = l.produtoPredominante; p && !p->IsEmpty()) {
    p->First();
    comProduto = Preenchido(p->FieldByName("DESCRICAOPRODUTO"));
  }
  if (comProduto) {
    m.preencheItens("TMDFeProdutoPredominante", *l.produtoPredominante);
  } else if (alterando) {
    // A product no longer described is deleted with the save, not kept from before.
    for (const auto& o : m.ItensOldMDFe)
      if (o->NomeClasse() == "TMDFeProdutoPredominante") m.AddItemOld(o);
  }
  std::vector<qv::core::TListaObjetos> filhos;
  filhos.push_back(Objetos("TMDFeCTeInfUnidadeTransp", l.unidadesTransporteCTe));
  filhos.push_back(Objetos("TMDFeCTeDadosProdPerigosos", l.produtosPerigosos));
  filhos.push_back(Objetos("TMDFeCTeLacreUnidadeTransp", l.lacresUnidadeTransporte));
  filhos.push_back(Objetos("TMDFeSeguroAverbacao", l.seguroAverbacao));
  if (ModalMDFe(dados) == 1 && l.formaPagamentoFrete) {
    filhos.push_back(Objetos("TMDFeFormaPagamentoFreteComponente", l.componentesPagamentoFrete));
    filhos.push_back(Objetos("TMDFeFormaPagamentoFretePrazo", l.prazosPagamentoFrete));
    m.preencheItensFormaPagamentoFrete("TMDFeFormaPagamentoFrete", *l.formaPagamentoFrete, filhos);
  }
  if (l.seguro) m.preencheItensSeguro("TMDFeSeguro", *l.seguro, filhos);
  if (l.cte) m.preencheItensCTE("TMDFeCTe", *l.cte, filhos);
}

TContextoMDFe ContextoDaEmpresa(dfeConversao::TpcnTipoAmbiente ambiente, dfeConversao::TpcnTipoEmissao formaEmissao) {
  TContextoMDFe ctx;
  ctx.empresa = [](std::string_view campo) {
    auto* dao = qv::core::TDAOConexao::Instancia();
    return dao ? dao->CampoEmpresa(campo) : std::string();
  };
  ctx.ambiente = ambiente;
  ctx.formaEmissao = formaEmissao;
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  ctx.respTec.CNPJ = ini.ReadString("ResponsavelTecnico", "CNPJ");
  ctx.respTec.xContato = ini.ReadString("ResponsavelTecnico", "Contato");
  ctx.respTec.email = ini.ReadString("ResponsavelTecnico", "Email");
  ctx.respTec.fone = ini.ReadString("ResponsavelTecnico", "Fone");
  return ctx;
}

std::string XmlDoMDFe(const TMDFe& registro, const TContextoMDFe& ctx) {
  ::mdfe::TZIRoMDFe motor;
  motor.Configuracoes().Geral().FormaEmissao = ctx.formaEmissao;
  motor.Configuracoes().WebServices().Ambiente = ctx.ambiente;
  auto& m = motor.Manifestos().Add();
  PreencheMDFe(registro, m.MDFe(), ctx);
  return m.GerarXML();
}

}  // namespace qv::mdfe
