SELECT COALESCE(SUM(con_vl_saldo_atual), 0) AS SALDOINICIAL FROM conta WHERE con_cd_empresa = 3 AND con_fl_ativo = 'S'
