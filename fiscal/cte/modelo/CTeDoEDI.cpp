// A shipper's EDI file of NF-e to carry made into CT-e with no window: one CT-e per pre-document,
// its parties found or registered, its vehicles found by plate, all inserted in one batch.
#include "fiscal/cte/modelo/CTeDoEDI.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PapeisCadastro.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fiscal/cte/modelo/PartesXml.h"
#include "fiscal/cte/registro/Cte.h"
#include "platform/data/Variant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::data::Variant;
using Api = qv::core::API;

namespace {

double Arredonda(double v) { return Api::Arredonda(v); }

std::string Documento(const std::string& digitos) {
  return digitos.size() == 14 ? Api::Mascara(digitos, "99.999.999/9999-99") : Api::Mascara(digitos, "999.999.999-99");
}

// "ABC1234" as the vehicle register keeps it, "ABC-1234".
std::string Placa(const std::string& placa) {
  return placa.size() < 4 ? placa : placa.substr(0, 3) + "-" + placa.substr(3, 4);
}

std::unique_ptr<TClasseBase> Veiculo(const std::string& placa) {
  auto v = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
  v->SetFiltro("PLACA", qv::core::tcIgual, Variant(Placa(placa)));
  if (placa.empty() || !v->Read() || v->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return nullptr;
  return v;
}

// The party of the line (`conhecida` when already sought), registered as a client when missing.
// A party the register refuses (no name, among others) refuses the file, naming it as `papel`: a CT-e
// with no recipient or receiver would be inserted as if the file had been read whole.
std::int64_t Parte(std::int64_t conhecida, const ParteXml& nova, const char* papel) {
  if (conhecida) return conhecida;
  std::string motivo;
  try {
    if (const auto codigo = CadastraPessoaXml(nova)->GetCampo("CODIGO").TryInt64().value_or(0); codigo > 0)
      return codigo;
  } catch (const qv::core::AppError& e) {
    motivo = e.Mensagem();
  } catch (const qv::core::AbortoAvisado& e) {
    motivo = e.Mensagem();
  } catch (const qv::core::SilentAbort&) {
  }
  throw RecusaEDI(std::string(papel) + " com " + (nova.documento.size() == 14 ? "CNPJ: " : "CPF: ") +
                  Documento(nova.documento) + " não pôde ser cadastrado" + (motivo.empty() ? "." : ": " + motivo));
}

ParteXml NovaParte(const std::string& documento, const std::string& nome, const std::string& ie,
                   const std::string& endereco, std::int64_t numero, const std::string& complemento,
                   const std::string& bairro, const std::string& cep, std::int64_t municipio, const std::string& uf) {
  ParteXml p;
  p.documento = documento;
  p.nome = nome;
  p.razao = nome;
  p.ie = ie;
  p.xLgr = endereco;
  p.nro = std::to_string(numero);
  p.xCpl = complemento;
  p.xBairro = bairro;
  // A CEP is eight digits; the file's ten are refused naming it, never cut to another CEP.
  const std::string digitosCep = qv::text::SoDigitos(cep);
  p.cep = digitosCep.empty() ? 0 : qv::text::InteiroCampo<int>(digitosCep, "CEP", 0, 99'999'999);
  // The IBGE code is seven digits: the file's 4298517604 cut to an int was 3550308, São Paulo.
  if (municipio < 0 || municipio > 9'999'999)
    throw qv::text::ENumeroCampo("cMun", std::to_string(municipio), "0", "9999999");
  p.cMun = qv::text::Estreito<int>(municipio, "cMun");
  p.uf = uf;
  p.cPais = 1058;
  p.xPais = "BRASIL";
  return p;
}

std::shared_ptr<TClasseBase> Item(const char* classe, std::int64_t cte,
                                  std::initializer_list<std::pair<const char*, Variant>> campos) {
  std::shared_ptr<TClasseBase> i(qv::core::TRegistroClasses::CriaOuGenerica(classe).release());
  i->SetCampo("CODCTE", Variant(cte));
  for (const auto& [k, v] : campos) i->SetCampo(k, v);
  return i;
}

}  // namespace

void InsereCTeEDI(const std::vector<LinhaEDI>& linhas, const PadroesEDI& padroes) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCTE);
  const auto& secao = cfg.CTe();
  // The pre-documents, each a run of lines of one number.
  std::vector<std::pair<std::size_t, std::size_t>> grupos;
  for (std::size_t i = 0; i < linhas.size();) {
    std::size_t j = i + 1;
    while (j < linhas.size() && linhas[j].temPreConhecimento == linhas[i].temPreConhecimento &&
           linhas[j].preConhecimento == linhas[i].preConhecimento)
      ++j;
    grupos.emplace_back(i, j);
    i = j;
  }
  // Every sender and vehicle is checked before anything is written: a file is imported whole or
  // not at all.
  // A shipper's file names the same few senders, recipients and vehicles over and over: each is
  // sought once.
  std::map<std::string, std::int64_t> pessoas, placas;
  const auto procura = [&pessoas](const std::string& documento) {
    auto [it, novo] = pessoas.try_emplace(documento, 0);
    if (novo) it->second = ProcuraPessoaXml(documento, {}, false)->GetCampo("CODIGO").TryInt64().value_or(0);
    return it->second;
  };
  std::vector<std::int64_t> remetentes;
  std::vector<std::vector<std::pair<std::int64_t, const char*>>> veiculos;
  for (const auto& [inicio, fim] : grupos) {
    const auto& l = linhas[inicio];
    const std::string documento = qv::text::SoDigitos(l.cnpjEmitente);
    const auto codigo = procura(documento);
    if (codigo == 0) {
      throw RecusaEDI("Remetente com CNPJ: " + Documento(documento) + " não cadastrado. Cadastre-o para continuar!");
    }
    remetentes.push_back(codigo);
    std::vector<std::pair<std::int64_t, const char*>> doGrupo;
    for (std::size_t k = inicio; k < fim; ++k) {
      const bool principal = k == inicio;
      const std::string& placa = principal ? linhas[k].placaPrincipal : linhas[k].placaCarreta;
      // A later NF-e of the same trip need not name a trailer.
      if (!principal && placa.empty()) continue;
      auto [it, nova] = placas.try_emplace(placa, 0);
      if (nova) {
        const auto v = Veiculo(placa);
        it->second = v ? v->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
      }
      const auto chave = it->second;
      if (chave <= 0) {
        throw RecusaEDI("Veículo com Placa: " + placa + " não cadastrado. Cadastre-o para continuar!");
      }
      if (std::none_of(doGrupo.begin(), doGrupo.end(), [chave](const auto& x) { return x.first == chave; }))
        doGrupo.emplace_back(chave, principal ? "S" : "N");
    }
    veiculos.push_back(std::move(doGrupo));
  }
  // Recipients and redispatch carriers that are missing are registered, each in its own batch.
  std::vector<std::int64_t> destinatarios, recebedores;
  for (const auto& [inicio, fim] : grupos) {
    const auto& l = linhas[inicio];
    const std::string dest = qv::text::SoDigitos(l.documentoDestino);
    destinatarios.push_back(pessoas[dest] = Parte(procura(dest),
                                  NovaParte(dest, l.nomeDestino, l.ieDestino, l.enderecoDestino, l.numeroDestino,
                                            l.complementoDestino, l.bairroDestino, l.cepDestino, l.cidadeDestino,
                                            l.ufDestino),
                                  "Destinatário"));
    const std::string red = qv::text::SoDigitos(l.documentoRedespacho);
    recebedores.push_back(!l.redespacho ? 0
                                        : (pessoas[red] = Parte(procura(red),
                                                NovaParte(red, l.razaoRedespacho, l.ieRedespacho, l.enderecoRedespacho,
                                                          l.numeroRedespacho, l.complementoRedespacho,
                                                          l.bairroRedespacho, l.cepRedespacho, l.cidadeRedespacho,
                                                          l.ufRedespacho),
                                                "Recebedor")));
  }

  const auto* sistema = qv::app::TSistema::Instancia();
  auto numeracao = TCte::GeraSerieNumero(-1);
  // The keys of every CT-e of the file in one request.
  const auto chaves = TCte().PegaFaixaGenerator(static_cast<int>(grupos.size()));
  qv::core::EmLote("TCte", [&] {
    for (std::size_t g = 0; g < grupos.size(); ++g) {
      const auto [inicio, fim] = grupos[g];
      const auto& l = linhas[inicio];
      TCte cte;
      std::int64_t codigo = g < chaves.size() ? chaves[g] : 0;
      if (codigo > 0) cte.SetCampo("CODIGO", Variant(codigo));
      else codigo = cte.RodaGenerator();
      double frete = 0, carga = 0, peso = 0;
      for (std::size_t k = inicio; k < fim; ++k) {
        const auto& n = linhas[k];
        frete += Arredonda(n.bcIcms / 100);
        carga += Arredonda(n.valorNFe / 100);
        peso += n.pesoLiquido / 1000;
        cte.AddItem(Item("TCTeNFe", codigo, {{"CHAVENFE", Variant(n.chaveNFe)}, {"PESO", Variant(n.pesoLiquido / 1000)},
                                             {"VALORTOTAL", Variant(Arredonda(n.valorNFe / 100))}}));
      }
      for (const auto& [veiculo, principal] : veiculos[g])
        cte.AddItem(Item("TCteVeiculo", codigo, {{"CODVEICULO", Variant(veiculo)}, {"PRINCIPAL", Variant(principal)}}));
      cte.AddItem(Item("TCTeQuantidadeCarga", codigo,
                       {{"QUANTIDADE", Variant(peso)}, {"UNIDADE", Variant(1)}, {"TIPOMEDIDA", Variant("Quilo(s)")}}));
      const double aliquota = l.aliquotaIcms / 100;
      const double pis = sistema ? sistema->AliquotaPis() : 0.0, cofins = sistema ? sistema->AliquotaCofins() : 0.0;
      if (numeracao.size() > 1) {
        cte.SetCampo("SERIE", Variant(std::to_string(numeracao[0])));
        cte.SetCampo("NUMERO", Variant(std::to_string(numeracao[1] + static_cast<int>(g))));
      }
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"DATAHORAEMISAO", Variant(AgoraNaEmpresa())}, {"VALORFRETE", Variant(frete)},
               {"VALORRECEBER", Variant(frete)}, {"VALORTOTAL", Variant(frete)}, {"ALIQUOTAICMS", Variant(aliquota)},
               {"CODMUNINI", Variant(l.cidadeEmitente)}, {"CODMUNFIM", Variant(l.cidadeDestino)},
               {"VALORCARGA", Variant(carga)}, {"PESOTOTAL", Variant(peso)}, {"CODCSTORIGEM", Variant(1)},
               {"CST", Variant(static_cast<int>(secao.csticms()))}, {"PERCREDBC", Variant(secao.percredbc())},
               {"AMBIENTE", Variant(qv::reports::TConsulta::Ambiente(qv::reports::adCTe))}, {"MODAL", Variant(1)},
               {"MODELO", Variant(TCte::kModelo)}, {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)},
               {"TIPODATAPERIODO", Variant(0)}, {"TIPOHORA", Variant(0)}, {"FORMAPAGAMENTO", Variant(0)},
               {"RESPONSAVELSEGURO", Variant(0)}, {"VALORCREDITO", Variant(0.0)},
               {"TOMADORSERVICO", Variant(padroes.tomador)}, {"CODCFOP", Variant(padroes.cfop)},
               {"PRODUTOPREDOMINANTE", Variant(padroes.produto)}, {"OBSGERAL", Variant(padroes.observacao)},
               {"CODEMPRESA", Variant(qv::core::EmpresaLogada())}, {"STATUS", Variant("G")},
               {"CODREMETENTE", Variant(remetentes[g])}, {"CODDESTINATARIO", Variant(destinatarios[g])},
               {"BCICMS", Variant(frete)}, {"VALORICMS", Variant(Arredonda(frete * aliquota / 100))},
               {"CSTPIS", Variant(1)}, {"BASEPIS", Variant(frete)}, {"ALIQUOTAPIS", Variant(pis)},
               {"VALORPIS", Variant(Arredonda(frete * pis / 100))}, {"CSTCOFINS", Variant(1)},
               {"BASECOFINS", Variant(frete)}, {"ALIQUOTACOFINS", Variant(cofins)},
               {"VALORCOFINS", Variant(Arredonda(frete * cofins / 100))}})
        cte.SetCampo(k, v);
      if (recebedores[g] > 0) cte.SetCampo("CODRECEBEDOR", Variant(recebedores[g]));
      // Inside the batch the row cannot be read back for the number the server gave it.
      cte.TClasseBase::Insere("CODIGO", "CODCTE");
    }
  }, "Erro ao inserir os CT-e do arquivo.");
}

}  // namespace qv::cte
