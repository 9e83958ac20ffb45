/*
 * Reads the cheques to print and the logged company's cheque settings, then sends the cheques one
 * by one to the printer object. The configured model decides where the layout comes from: for the
 * ordinary printer it is built from the settings and kept in an INI file, for other models it goes
 * by the bank's clearing code. An error stops the run at the cheque that failed, after the earlier
 * ones have been handed over.
 */
#include "finance/janelas/cheques/ImpressaoChequePagar.h"

#include <chrono>
#include <filesystem>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Notificador.h"
#include "core/net/Sessao.h"
#include "finance/pagar/ChequePagar.h"
#include "platform/data/DataSet.h"
#include "platform/os/IniFile.h"
#include "platform/report/ImpressoraCheque.h"
#include "reports/Consulta.h"

namespace qv::finance {

void ImprimeChequesContinuo(const std::vector<std::int64_t>& codigos, const std::string& arquivoLayout) {
  qv::data::DataSet linhas;
  TChequePagar::PesquisaChequePagarImpressaoContinua(codigos, linhas);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocChequePagar);
  const auto& c = cfg.ChequePagar();
  if (c.modeloimpressao() <= 0 || c.porta().empty()) {
    qv::core::Notifica(qv::core::TMensagem::TmAdvertencia,
                       "Configurações de Impressão não preenchida em Configurações por Módulo - Cheque a Pagar.");
    return;
  }
  const auto modelo = report::ModeloCHQ(static_cast<int>(c.modeloimpressao()));
  // Stays empty when the company query returns no row; the cheques are then printed without a
  // city.
  std::string cidade;
  {
    qv::data::DataSet empresa;
    qv::reports::TConsulta().ConsultaEmpresasLogin(static_cast<int>(qv::core::EmpresaLogada()), empresa);
    if (!empresa.IsEmpty()) cidade = empresa.FieldByName("CIDADE").AsString();
  }
  auto ymd = [](const qv::core::Variant& v) {
    const qv::data::Date d = v.AsDate();
    return std::chrono::year_month_day{std::chrono::year(d.Ano()), std::chrono::month(static_cast<unsigned>(d.Mes())),
                                       std::chrono::day(static_cast<unsigned>(d.Dia()))};
  };
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    report::TImpressoraCheque chq;
    chq.Modelo = modelo;
    if (modelo == report::TModeloCHQ::chqImpressoraComum) {
      // One layout for every bank: the settings' 13 positions under "001".
      if (std::filesystem::exists(arquivoLayout)) {
        // The braces matter: with parentheses this line would declare a function instead of an
        // object.
        qv::os::IniFile ini{std::filesystem::path(arquivoLayout)};
        // The order is the format: eight columns, then five lines. City, day, month and year have
        // a column each but share the last line.
        const std::int64_t p[] = {c.colvalornumerico(), c.colext1(),   c.colext2(),          c.colfavorecido(),
                                  c.colcidade(),        c.coldia(),    c.colmes(),           c.colano(),
                                  c.linvalornumerico(), c.linext1(),   c.linext2(),          c.linfavorecido(),
                                  c.lincidadedata()};
        std::string formato;
        // The comma goes before every value but the first, so 10, 5 and 7 give "10,5,7".
        for (const auto v : p) formato += (formato.empty() ? "" : ",") + std::to_string(v);
        ini.WriteString("Formato", "001", formato);
        ini.Save();
      }
      chq.Banco = "001";
      chq.ArquivoBemaFiINI = arquivoLayout;
    } else {
      chq.Banco = linhas.FieldByName("COMPENSACAO").AsString();
    }
    chq.BomPara = ymd(linhas.FieldByName("BOMPARA").Value());
    chq.Porta = c.porta();
    const qv::data::Currency valor = linhas.FieldByName("VALOR").AsCurrency();
    // Dividing the raw value by a hundredth of the scale leaves whole cents: with a scale of
    // 10000, 12.34 is raw 123400, and 123400 / 100 = 1234.
    chq.ValorCentavos = valor.Arredonda(2).Raw() / (qv::data::Currency::kEscala / 100);
    chq.ValorExtenso = qv::core::API::ValorRealExtenso(valor);
    chq.Data = ymd(linhas.FieldByName("DATACHEQUE").Value());
    chq.Cidade = cidade;
    chq.Favorecido = linhas.FieldByName("FAVORECIDO").AsString();
    chq.Observacao = linhas.FieldByName("OBSERVACAO").AsString();
    try {
      chq.ImprimirCheque();
    } catch (const std::runtime_error& e) {
      // Names the payee so the user knows where the run stopped; the printer's own message goes
      // along as detail.
      throw qv::core::AppError("Erro ao imprimir o cheque de " + chq.Favorecido + ".", e.what());
    }
  }
}

}  // namespace qv::finance
