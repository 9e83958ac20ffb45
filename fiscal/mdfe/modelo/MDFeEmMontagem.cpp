/*
 * Carries a manifest from its defaults to a saved record and on to its XML. The defaults are read
 * into a plain struct first, then written on the header row and the first list rows, so a
 * cancelled numbering stops before any dataset is touched. On saving, the datasets are turned into
 * items of the TMDFe record, which is inserted and read back. For the XML, the company's settings
 * and a lookup context are gathered and handed to PreencheMDFe on a new engine document. The
 * company itself is not a parameter: it comes from the session, its configuration and the shared
 * connection object.
 */
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "platform/data/DataSet.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

namespace qv::mdfe {

namespace {

// An absent dataset counts as a list with no children, so callers need not test each child
// pointer.
qv::core::TListaObjetos Objetos(const char* classe, qv::data::DataSet* ds) {
  return ds ? ObjetosDaLista(classe, *ds) : qv::core::TListaObjetos{};
}

// Text made only of blanks counts as not filled, the same as null.
bool Preenchido(const qv::data::Field& f) { return !f.IsNull() && !qv::text::Apara(f.AsString()).empty(); }

}  // namespace

using qv::data::Variant;

void Acrescenta(qv::data::DataSet& lista, std::initializer_list<std::pair<const char*, Variant>> campos) {
  lista.Append();
  for (const auto& [k, v] : campos) lista.FieldByName(k).SetValue(v);
  lista.Post();
}

PadroesNovoMDFe LePadroesNovoMDFe(const NumeracaoInicialMDFe& inicial) {
  PadroesNovoMDFe p;
  p.agora = qv::data::DateTime::Agora();
  // Anything but a pair leaves the series and number empty, and IniciaNovoMDFe then does not write
  // SERIE and NUMERO. With the pair {1, 1} and an `inicial` that answers {1, 250}, the manifest
  // starts at 250; with {1, 37} nobody is asked.
  if (auto par = TMDFe::GeraSerieNumero(-1); par.size() == 2) {
    p.serieNumero = std::pair{par[0], par[1]};
    if (par[1] == 1 && inicial) {
      // The first manifest of the company: the user confirms where the numbering starts.
      p.serieNumero = inicial(par[0]);
      if (!p.serieNumero) throw qv::core::SilentAbort();
    }
  }
  const auto* sistema = qv::app::TSistema::Instancia();
  p.versaoProc = "Quorvane " + (sistema ? sistema->VersaoEXE() : std::string());
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  const auto& secao = cfg.MDFe();
  p.ambiente = static_cast<int>(secao.ambiente());
  p.modal = static_cast<int>(secao.modal());
  // The insurer's name decides whether there is an insurer at all: with a blank one the other
  // insurance settings are ignored and no insurance row is started.
  if (!qv::text::Apara(secao.nomeseguradora()).empty()) {
    PadroesNovoMDFe::Seguradora s;
    s.responsavel = static_cast<int>(secao.responsavelseguro());
    s.tipoPessoa = static_cast<int>(secao.tipopessoarespseguro());
    s.nome = secao.nomeseguradora();
    s.cnpj = qv::text::SoDigitos(secao.cnpjseguradora());
    s.apolice = secao.numeroapolice();
    const std::string documento = qv::text::SoDigitos(secao.documentorespseguro());
    // The one configured document is a CNPJ when the person type is 0 and a CPF otherwise. In the
    // second case the CNPJ of the responsible is taken from the company's own row, so both fields
    // end up filled.
    if (s.tipoPessoa == 0) {
      s.cnpjResponsavel = documento;
    } else {
      auto* dao = qv::core::TDAOConexao::Instancia();
      s.cnpjResponsavel = qv::text::SoDigitos(dao ? dao->CampoEmpresa("CNPJ") : "");
      s.cpfResponsavel = documento;
    }
    p.seguradora = std::move(s);
  }
  return p;
}

// The row of `dados` must already accept edits; it is filled here and not posted, so the caller
// can go on changing it. Lists whose pointer is null are left out.
void IniciaNovoMDFe(qv::data::DataSet& dados, const ListasMDFe& l, const PadroesNovoMDFe& p) {
  auto campo = [&dados](const char* n, const Variant& v) { dados.FieldByName(n).SetValue(v); };
  if (p.serieNumero) {
    campo("SERIE", Variant(p.serieNumero->first));
    campo("NUMERO", Variant(p.serieNumero->second));
  }
  campo("DATAHORAEMISSAO", Variant(p.agora));
  campo("DATAHORASAIDA", Variant(p.agora));
  campo("MODELO", Variant(TMDFe::kModelo));
  campo("TIPOEMITENTE", Variant(0));
  campo("TIPOTRANSPORTADOR", Variant(0));
  campo("FORMAEMISSAO", Variant(0));
  campo("UNIDADE", Variant(1));
  campo("VERSAOPROC", Variant(p.versaoProc));
  campo("AMBIENTE", Variant(p.ambiente));
  campo("TIPOMODALIDATE", Variant(p.modal));
  // CONTROLE 1 is the number that ties endorsements to this insurer: a row of the endorsement list
  // belongs to it when its own CONTROLE is 1. An empty CPF is stored as null, not as an empty
  // text.
  if (const auto& s = p.seguradora; s && l.seguro)
    Acrescenta(*l.seguro, {{"RESPONSAVELSEGURO", Variant(s->responsavel)},
                           {"NOMESEGURADORA", Variant(s->nome)},
                           {"CNPJSEGURADORA", Variant(s->cnpj)},
                           {"APOLICESEGURADORA", Variant(s->apolice)},
                           {"TIPOPESSOARESPSEGURO", Variant(s->tipoPessoa)},
                           {"CNPJRESPSEGURO", Variant(s->cnpjResponsavel)},
                           {"CPFRESPSEGURO", s->cpfResponsavel.empty() ? Variant() : Variant(s->cpfResponsavel)},
                           {"CONTROLE", Variant(1)}});
  campo("TOTALIZADORMANUAL", Variant("N"));
  // Only a road manifest (modal 1) starts by declaring a predominant product; PreencheMDFe writes
  // the product group only when this flag is "S".
  campo("POSSUEPRODUTOPREDOMINANTE", Variant(p.modal == 1 ? "S" : "N"));
  campo("STATUS", Variant("N"));
  if (l.produtoPredominante) Acrescenta(*l.produtoPredominante, {{"INFORMALOTACAO", Variant("N")}});
  if (l.aquaviario) {
    // No Post here, unlike the rows added by Acrescenta: the row stays in insertion whatever the
    // modal, and EntregaListasMDFe posts it if the manifest turns out to be a waterway one.
    l.aquaviario->Append();
    l.aquaviario->FieldByName("TIPONAVEGACAO").SetValue(Variant(3));
  }
}

// Walks the dataset itself, so its cursor is left at the end; a caller that needs the current row
// must save its place first. An empty dataset gives an empty list.
qv::core::TListaObjetos ObjetosDaLista(const char* classe, qv::data::DataSet& ds) {
  qv::core::TListaObjetos lista;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    o->ClientDatasetToObjeto(ds);
    lista.push_back(std::move(o));
  }
  return lista;
}

// The null test comes first so that a header with no modal chosen is treated as road (1), the
// value PadroesNovoMDFe also starts from.
std::int64_t ModalMDFe(const qv::data::DataSet& dados) {
  const auto& modal = dados.FieldByName("TIPOMODALIDATE");
  return modal.IsNull() ? 1 : modal.AsInteger();
}

void EntregaListasMDFe(TMDFe& m, const qv::data::DataSet& dados, const ListasMDFe& l, bool alterando) {
  using Lista = std::pair<const char*, qv::data::DataSet*>;
  const bool aquaviario = ModalMDFe(dados) == 3;
  // The vessel row may still be open from IniciaNovoMDFe or from typing, and is posted so that its
  // values count as a row. On other modals it is neither posted nor delivered.
  if (aquaviario && l.aquaviario && l.aquaviario->State() != qv::data::DataSetState::dsBrowse) l.aquaviario->Post();
  // Only the lists of the manifest's own modal are delivered, so rows typed under another modal do
  // not reach the record. Every modal other than 3, air and rail included, takes the road set.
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
  // The first row alone decides: if its description is blank the product list is not delivered,
  // even though IniciaNovoMDFe has put a row in it.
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
  // The children are gathered before their parents because the calls below take the whole set at
  // once. Payment components and instalments join it only for a road manifest that has a payment
  // list, and are then also in the set passed on with the insurance and the CT-e.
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

std::unique_ptr<TMDFe> GravaNovoMDFe(qv::data::DataSet& dados, const ListasMDFe& listas) {
  TMDFe m;
  // The record is read from the dataset's current row, so the cursor is put on the header row
  // first.
  dados.First();
  m.ClientDatasetToObjeto(dados);
  m.RodaGenerator();
  // `false` because a new manifest has no earlier items that would have to be deleted.
  EntregaListasMDFe(m, dados, listas, false);
  m.Insere();
  auto lido = std::make_unique<TMDFe>();
  // Read back by key, so what the caller gets, and writes the XML from, is what was stored and not
  // the object built in memory. The error comes after Insere, so it does not mean that nothing was
  // written.
  if (!lido->Read(m.GetCampo("CODIGO").AsString())) throw qv::core::AppError("O MDF-e gravado não foi encontrado.");
  return lido;
}

// Sets only the environment and the emission form; the other options keep the defaults of
// OpcoesXmlMDFe. Any environment code other than 1 gives homologation, so production has to be
// configured expressly.
OpcoesXmlMDFe OpcoesXmlDaEmpresa(bool contingencia) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  OpcoesXmlMDFe o;
  o.ambiente = cfg.MDFe().ambiente() == 1 ? dfeConversao::taProducao : dfeConversao::taHomologacao;
  o.formaEmissao = contingencia ? dfeConversao::teContingencia : dfeConversao::teNormal;
  return o;
}

void AplicaOpcoesXml(::mdfe::TConfiguracoesMDFe& conf, const OpcoesXmlMDFe& o) {
  auto& geral = conf.Geral();
  geral.FormaEmissao = o.formaEmissao;
  geral.VersaoDF = o.versao;
  geral.RetirarAcentos = o.retirarAcentos;
  geral.RetirarEspacos = o.retirarEspacos;
  geral.IdentarXML = o.identarXML;
  conf.Arquivos().NormatizarMunicipios = o.normatizarMunicipios;
  conf.WebServices().Ambiente = o.ambiente;
  conf.WebServices().TimeZoneConf.SetModoDeteccao(o.fuso);
}

TContextoMDFe ContextoDaEmpresa(const OpcoesXmlMDFe& xml) {
  TContextoMDFe ctx;
  // The connection is looked up at each call and not captured, so the context holds no pointer to
  // it; without a connection each company field reads as empty.
  ctx.empresa = [](std::string_view campo) {
    auto* dao = qv::core::TDAOConexao::Instancia();
    return dao ? dao->CampoEmpresa(campo) : std::string();
  };
  // `registro` is not set here, so PreencheMDFe reads vehicles, people and municipalities from the
  // database by itself.
  ctx.xml = xml;
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  ctx.respTec.CNPJ = ini.ReadString("ResponsavelTecnico", "CNPJ");
  ctx.respTec.xContato = ini.ReadString("ResponsavelTecnico", "Contato");
  ctx.respTec.email = ini.ReadString("ResponsavelTecnico", "Email");
  ctx.respTec.fone = ini.ReadString("ResponsavelTecnico", "Fone");
  return ctx;
}

std::string XmlDoMDFe(const TMDFe& registro, const TContextoMDFe& ctx) {
  ::mdfe::TMotorMDFe motor;
  // The settings go in before the document is added, since a manifest is written by those in force
  // when it was added. The engine is local to the call: only the text outlives it.
  AplicaOpcoesXml(motor.Configuracoes(), ctx.xml);
  auto& m = motor.Manifestos().Add();
  PreencheMDFe(registro, m.MDFe(), ctx);
  return m.GerarXML();
}

}  // namespace qv::mdfe
