#pragma once
// What any fixture needs to issue CT-e from a company against a local authority, whichever
// program it runs in (the CT-e drivers' and windows' tests, the manifest window's): the
// authority's CT-e addresses and the 4.00 package where the installation keeps them, and the
// companies of the person register a CT-e names as its parties.

#include "core/data/ClasseBase.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::cte::teste {

// The CT-e services of the authority listening on `porta` in the installation under `root`, and the
// CT-e package (`pacote`) where the installation looks for it.
inline void InstalaServicosCTe(const std::filesystem::path& root, int porta, const std::string& pacote) {
  namespace fs = std::filesystem;
  const std::string u = "https://127.0.0.1:" + std::to_string(porta);
  fs::create_directories(root / "Conf");
  std::ofstream(root / "Conf" / "CTeServicos.ini")
      << "[CTe_SP_H]\n"
      << "CTeStatusServico_4.00=" << u << "/cte_status/CTeStatusServicoV4\n"
      << "CTeRecepcaoSinc_4.00=" << u << "/cte_recepcao/CTeRecepcaoSincV4\n"
      << "CTeRecepcaoOS_4.00=" << u << "/cte_recepcao/CTeRecepcaoOSV4\n"
      << "CTeConsultaProtocolo_4.00=" << u << "/cte_consulta/CTeConsultaV4\n"
      << "RecepcaoEvento_4.00=" << u << "/cte/CTeRecepcaoEventoV4\n"
      << "URL-QRCode=" << u << "/cte/qrCode\n"
      << "URL-ConsultaCTe=" << u << "/cte/consulta\n"
      << "[CTe_SVC-SP_H]\nUsar=CTe_SP_H\n"
      << "[CTeOS_SP_H]\nUsar=CTe_SP_H\n";
  const fs::path esquemas = root / "DFe" / "Schemas" / "CTe";
  fs::remove(esquemas);
  fs::create_directories(esquemas.parent_path());
  fs::create_directory_symlink(pacote, esquemas);
}

// A company of the person register of `empresa`, a contributor, with its main address.
inline qv::data::Variant PessoaContribuinte(std::int64_t empresa, const char* nome, const char* cnpj, int municipio,
                                            const char* uf) {
  using qv::data::Variant;
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetCampo("NOME", Variant(nome));
  pessoa.SetCampo("CODEMPRESA", Variant(empresa));
  pessoa.SetCampo("REDE", Variant(empresa));
  pessoa.SetCampo("TIPOPESSOA", Variant("J"));
  pessoa.Insere();
  const auto codigo = pessoa.GetCampo("CODIGO");
  qv::core::TClasseBase pj("TPessoaJuridica");
  pj.SetCampo("CODPESSOA", codigo);
  pj.SetCampo("CNPJ", Variant(cnpj));
  pj.SetCampo("INSCRICAOESTADUAL", Variant("110042490114"));
  pj.SetCampo("TIPOCONTRIBUINTE", Variant("C"));
  pj.SetCampo("RAZAOSOCIAL", Variant(std::string(nome) + " SA"));
  pj.Insere();
  qv::core::TClasseBase end("TPessoaEndereco");
  for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODPESSOA", codigo}, {"DESCRICAO", Variant("PRINCIPAL")}, {"LOGRADOURO", Variant("RUA DO CADASTRO")},
           {"NUMERO", Variant(77)}, {"BAIRRO", Variant("CENTRO")}, {"CEP", Variant("01001-000")},
           {"CODMUNICIPIO", Variant(municipio)}, {"UF", Variant(uf)}, {"ENDERECOPRINCIPAL", Variant(true)}})
    end.SetCampo(k, v);
  end.Insere();
  return codigo;
}

}  // namespace qv::cte::teste
