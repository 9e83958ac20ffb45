#pragma once
// The five setting records of a provider as reviewed text, one "name = value" line each under its record's
// section, for the snapshot tests of classes that are not described units.
#include "nfse/provider/core/ZIRoNFSeXProviderBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace nfsex_teste {

inline std::string RetratoConfiguracoes(nfse::provider::TZIRoNFSeXProvider& p) {
  using namespace nfse::provider;
  std::string texto;
  auto por = [&texto](const char* nome, const std::string& v) { texto.append(nome).append(" = ").append(v).append("\n"); };
  auto simNao = [](bool v) { return std::string(v ? "sim" : "não"); };
  auto& geral = p.GetConfigGeral();
  texto += "[ConfigGeral]\n";
  por("Layout", geral.Layout == loABRASF ? "loABRASF" : "loProprio");
  por("ModoEnvio", std::to_string(static_cast<int>(geral.ModoEnvio)));
  por("Identificador", geral.Identificador);
  por("QuebradeLinha", geral.QuebradeLinha);
  por("NumMaxRpsGerar", std::to_string(geral.NumMaxRpsGerar));
  por("NumMaxRpsEnviar", std::to_string(geral.NumMaxRpsEnviar));
  por("ConsultaSitLote", simNao(geral.ConsultaSitLote));
  por("ConsultaLote", simNao(geral.ConsultaLote));
  const auto& oferecidos = geral.ServicosDisponibilizados();
#define QV_RETRATO_OFERECIDO(Nome) por("Oferece." #Nome, simNao(oferecidos.Nome));
  QV_NFSE_SERVICOS_DISPONIBILIZADOS(QV_RETRATO_OFERECIDO)
#undef QV_RETRATO_OFERECIDO
  auto& web = p.GetConfigWebServices();
  texto += "[ConfigWebServices]\n";
  por("VersaoDados", web.VersaoDados);
  por("VersaoAtrib", web.VersaoAtrib);
  por("AtribVerLote", web.AtribVerLote);
  auto& dados = p.GetConfigMsgDados();
  texto += "[ConfigMsgDados]\n";
  por("Prefixo", dados.Prefixo);
  por("PrefixoTS", dados.PrefixoTS);
  por("DadosCabecalho", dados.DadosCabecalho);
#define QV_RETRATO_MENSAGEM(Nome) \
  por(#Nome, dados.Nome.DocElemento + " / " + dados.Nome.InfElemento + " em " + dados.Nome.xmlns);
  QV_NFSE_MENSAGENS(QV_RETRATO_MENSAGEM)
#undef QV_RETRATO_MENSAGEM
  auto& assinar = p.GetConfigAssinar();
  texto += "[ConfigAssinar]\n";
#define QV_RETRATO_ASSINADO(Nome) por(#Nome, simNao(assinar.Nome));
  QV_NFSE_ASSINAVEIS(QV_RETRATO_ASSINADO)
#undef QV_RETRATO_ASSINADO
  auto& esquemas = p.GetConfigSchemas();
  texto += "[ConfigSchemas]\n";
#define QV_RETRATO_ESQUEMA(Nome) por(#Nome, esquemas.Nome);
  QV_NFSE_SCHEMAS(QV_RETRATO_ESQUEMA)
#undef QV_RETRATO_ESQUEMA
  return texto;
}

// The text against its reviewed file; QV_UPDATE_GOLDEN=1 writes the file instead, for review.
inline void ConferirRetrato(const std::string& texto, const std::string& arquivo) {
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    std::ofstream(arquivo, std::ios::binary) << texto;
    return;
  }
  std::ifstream f(arquivo, std::ios::binary);
  ASSERT_TRUE(f) << arquivo << " missing; run with QV_UPDATE_GOLDEN=1 and review";
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(texto, ss.str()) << arquivo;
}

}  // namespace nfsex_teste
