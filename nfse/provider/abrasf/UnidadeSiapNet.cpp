// SiapNet: ABRASF v2 at 2.00, the escaped pair under the ABRASF request elements, the asynchronous batch
// answered under RecepcionarLoteRpsResposta; the RPS, the batch and the single RPS signed. Its notes read
// every municipality code with the check digit recomputed, the service group only directly under Servico,
// the street only from Endereco and the total without the tourism tax.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeUtil.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

const auto kOperacoesSiapNet = [] {
  auto t = OperacoesParEscapado();
  t[0].Resposta = "RecepcionarLoteRpsResposta";
  return t;
}();

const TFormaEnvio& FormaSiapNet(const TEstadoUnidade&) {
  static const TFormaEnvio forma{TFormaCorpo::ParEscapado, "outputXML", kOperacoesSiapNet};
  return forma;
}

constexpr std::array kFiltroSiapNet{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                    TPassoFiltro::RemoverCaracteresDesnecessarios,
                                    TPassoFiltro::RemoverEspacosEntreTags};

void PadroesSiapNet(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.RpsGerarNFSe = true;
}

class TNFSeR_SiapNet200 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

 protected:
  void LerGrupoEnderecoPrestador(No* n, const std::string& NomeElemento) override {
    No* g = abrasf::Filho(n, NomeElemento.c_str());
    if (!g) return;
    auto& e = NFSe.Prestador.Endereco;
    LerEnderecoSiapNet(g, e);
    e.CodigoPais = Inteiro(g, "CodigoPais");
  }

  void LerGrupoEnderecoTomador(No* n) override {
    auto& e = NFSe.Tomador.Endereco;
    if (No* g = abrasf::Filho(n, "Endereco")) LerEnderecoSiapNet(g, e);
    if (No* g = abrasf::Filho(n, "EnderecoExterior")) {
      const std::string completo = Texto(g, "EnderecoCompletoExterior");
      if (!completo.empty()) e.Endereco = completo;
      e.CodigoPais = Inteiro(g, "CodigoPais");
      if (e.CodigoPais != 1058 && e.CodigoPais > 0) e.UF = "EX";
    }
  }

  void LerGrupoServico(No* n) override {
    No* g = abrasf::Filho(n, "Servico");
    if (!g) return;
    LerServico(g, Texto(g, "ItemListaServico"), CodigoAjustado(g, "CodigoMunicipio"),
               abrasf::CodigoNumerico(CodigoAjustado(g, "MunicipioIncidencia")), false);
  }

 private:
  // A seven-digit code with its check digit recomputed; "Código Inválido" for one that cannot be.
  std::string CodigoAjustado(No* g, const char* nome) const {
    return DFeUtil::AjustarDigitoCodigoMunicipio(Texto(g, nome));
  }

  void LerEnderecoSiapNet(No* g, TEndereco& e) {
    e.Endereco = Texto(g, "Endereco");
    e.Numero = Texto(g, "Numero");
    e.Complemento = Texto(g, "Complemento");
    e.Bairro = Texto(g, "Bairro");
    e.CodigoMunicipio = CodigoAjustado(g, "CodigoMunicipio");
    e.UF = Texto(g, "Uf");
    e.CEP = Texto(g, "Cep");
    std::string uf;
    BuscarMunicipioNoIni(abrasf::CodigoNumerico(e.CodigoMunicipio), uf, e.xMunicipio);
    if (e.UF.empty()) e.UF = uf;
  }
};

}  // namespace

const TDescricaoUnidade kSiapNet200{
    .Provedor = "TNFSeProviderSiapNet200", .Cliente = "TNFSeXWebserviceSiapNet200",
    .Escritor = "TNFSeW_SiapNet200", .Leitor = "TNFSeR_SiapNet200", .Padroes = PadroesSiapNet,
    .Forma = FormaSiapNet, .Filtro = kFiltroSiapNet,
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_SiapNet200>(p, n);
    }};

}  // namespace nfse::provider::unidades
