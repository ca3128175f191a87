# startup
